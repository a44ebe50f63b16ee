// The message boxes as real Qt dialogs: icon, caption, buttons, default
// button and the answer; and the headless fallback without a provider.

#include "app/WidgetDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using platform::DialogKind;

namespace {
// Runs check on the first modal dialog that opens, then lets it be closed.
template <typename Dialog> void onDialog(std::function<void(Dialog *)> check)
{
    // The timer lives on the heap and deletes itself, so it outlives this function. It keeps
    // polling every 10 ms while the caller's next call sits inside the modal dialog's own event
    // loop.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        // Only a modal widget of the requested type counts; anything else leaves the timer
        // polling. The timer is stopped before check runs, so check runs at most once even if it
        // processes events itself.
        if (auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            check(d);
        }
    });
    timer->start();
}
} // namespace

class tst_WidgetDialogs : public QObject
{
    Q_OBJECT
private slots:
    // All slots share the WidgetDialogs member as the provider, installed once for the class and
    // removed after the last test.
    void initTestCase() { platform::setDialogProvider(&m_dialogs); }
    void cleanupTestCase() { platform::setDialogProvider(nullptr); }
    void messageBox_data();
    void messageBox();
    void inputBox();
    void withoutProvider();

private:
    WidgetDialogs m_dialogs;
};

// Each row gives the kind and buttons passed in, the button expected back as the answer, and the
// QMessageBox icon and number of buttons the real box must show. Enum values travel as int
// columns.
void tst_WidgetDialogs::messageBox_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttonCount");
    using namespace platform;
    QTest::newRow("error ok") << int(DialogKind::Error) << int(Ok) << int(Ok) << int(QMessageBox::Critical)
                              << 1;
    QTest::newRow("question no default")
        << int(DialogKind::Question) << (Yes | No) << int(No) << int(QMessageBox::Question) << 2;
    QTest::newRow("warning ok cancel")
        << int(DialogKind::Warning) << (Ok | Cancel) << int(Cancel) << int(QMessageBox::Warning) << 2;
    QTest::newRow("info") << int(DialogKind::Information) << int(Ok) << int(Ok)
                          << int(QMessageBox::Information) << 1;
}

void tst_WidgetDialogs::messageBox()
{
    QFETCH(int, kind);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, icon);
    QFETCH(int, buttonCount);
    bool checked = false;
    // checked is set only after every comparison in the lambda passes, because a failed QCOMPARE
    // returns from the lambda early. The QVERIFY(checked) below therefore catches both a box that
    // never opened and a failed check inside it.
    onDialog<QMessageBox>([&](QMessageBox *box) {
        QCOMPARE(box->windowTitle(), QString("Atenção"));
        QCOMPARE(box->text(), QString("Texto da mensagem"));
        QCOMPARE(int(box->icon()), icon);
        QCOMPARE(box->buttons().size(), buttonCount);
        QVERIFY(box->defaultButton());
        // Enter takes the default button.
        QTest::keyClick(box, Qt::Key_Return);
        checked = true;
    });
    // messageBox returns only once the box is closed; pressing Return in the check makes the
    // answer the default button.
    const int answer =
        platform::messageBox(DialogKind(kind), "Atenção", "Texto da mensagem", buttons, defaultButton);
    QVERIFY(checked);
    QCOMPARE(answer, defaultButton);
}

void tst_WidgetDialogs::inputBox()
{
    // The last argument of the inputBox call is true, so the dialog must use password echo. The
    // text set here comes back through the value reference.
    onDialog<QInputDialog>([](QInputDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Configurando"));
        QCOMPARE(d->labelText(), QString("Informe o código"));
        QCOMPARE(d->textEchoMode(), QLineEdit::Password);
        d->setTextValue("1234");
        d->accept();
    });
    QString value;
    QVERIFY(platform::inputBox("Configurando", "Informe o código", value, true));
    QCOMPARE(value, QString("1234"));

    // A rejected dialog makes inputBox return false and leaves the string as it was, shown by
    // "antes" surviving.
    onDialog<QInputDialog>([](QInputDialog *d) { d->reject(); });
    QString kept = "antes";
    QVERIFY(!platform::inputBox("Configurando", "Informe o código", kept));
    QCOMPARE(kept, QString("antes"));
}

// With no provider, messageBox shows nothing and answers at once: it returns the default button
// when one is given, and Yes for Yes|No without one. inputBox returns false and keeps the value.
// The provider is put back so the tests after this one still get real dialogs.
void tst_WidgetDialogs::withoutProvider()
{
    platform::setDialogProvider(nullptr);
    using namespace platform;
    QCOMPARE(platform::messageBox(DialogKind::Question, "c", "t", Yes | No, No), int(No));
    QCOMPARE(platform::messageBox(DialogKind::Question, "c", "t", Yes | No), int(Yes));
    QCOMPARE(platform::messageBox(DialogKind::Warning, "c", "t", Ok | Cancel, Cancel), int(Cancel));
    QString v = "x";
    QVERIFY(!platform::inputBox("c", "p", v));
    QCOMPARE(v, QString("x"));
    platform::setDialogProvider(&m_dialogs);
}

QTEST_MAIN(tst_WidgetDialogs)
#include "tst_widgetdialogs.moc"

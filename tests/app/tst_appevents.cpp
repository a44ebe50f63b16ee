// The application's event watcher: hint timings.

#include "app/AppEvents.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QStyle>
#include <QToolTip>
#include <QtTest>

class tst_AppEvents : public QObject
{
    Q_OBJECT

private slots:
    // A hint waits 500 ms and stays 20 s, unless a widget asks otherwise.
    void temposDasDicas()
    {
        AppEvents eventos;
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
        QLabel rotulo(QStringLiteral("Part Number"));
        rotulo.setToolTip(QStringLiteral("Número do produto"));
        QLabel proprio(QStringLiteral("Outro"));
        proprio.setToolTip(QStringLiteral("Curta"));
        proprio.setToolTipDuration(3000);
        rotulo.show();
        proprio.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rotulo));
        for (QLabel *l : {&rotulo, &proprio}) {
            QHelpEvent dica(QEvent::ToolTip, QPoint(2, 2), l->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(l, &dica);
        }
        QCOMPARE(rotulo.toolTipDuration(), 20000);
        QCOMPARE(proprio.toolTipDuration(), 3000);
        // A second watcher keeps the one style.
        QStyle *estilo = QApplication::style();
        AppEvents outro;
        QCOMPARE(QApplication::style(), estilo);
    }
};

QTEST_MAIN(tst_AppEvents)
#include "tst_appevents.moc"

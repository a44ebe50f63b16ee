// The footer's capture area on real widgets: the menu's opening by press
// and release, the picture saved as bitmap or JPEG by its name, a picture
// that cannot be written, the mail with the day's attachment through the
// recorded shell, and the plain new-message address.

#include "app/Globais.h"
#include "platform/Shell.h"
#include "print/CapturaRodape.h"
#include "print/CapturaTela.h"
#include "support/DialogRecorder.h"
#include "support/ShellRecorder.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// A main window with the footer's capture area: an icon and a label.
struct Janela
{
    // The temporary folder becomes the program folder in the constructor, so every saved picture
    // and every mail attachment lands here and goes away with the fixture.
    QTemporaryDir pasta;
    // Records the message boxes the capture code asks for; the tests check their count, kind,
    // caption and text instead of showing real dialogs.
    testsupport::DialogRecorder dialogos;
    // Records the shell calls made by the code under test; setResult(false) makes them report
    // failure.
    testsupport::ShellRecorder shell;
    QWidget principal;
    QWidget *pnlCapturar;
    CapturaRodape *captura;
    // Global points at which the capture area asked for its menu, filled by the mostraMenu hook in
    // place of a real popup.
    QList<QPoint> menus;
    // The file name the save dialog was offered, kept by salvaComo so the tests can check the
    // proposal whatever name is answered.
    QString proposta;

    Janela()
    {
        // The trailing slash matters: emailDoDia builds the expected attachment path by plain
        // concatenation onto PastaPrograma().
        PastaPrograma() = pasta.path() + QLatin1Char('/');
        principal.resize(400, 300);
        pnlCapturar = new QWidget(&principal);
        // The area sits in the lower right of the 400 by 300 window, covering x 300 to 390 and y
        // 270 to 294 in window coordinates.
        pnlCapturar->setGeometry(300, 270, 90, 24);
        auto *linha = new QHBoxLayout(pnlCapturar);
        linha->setContentsMargins(2, 2, 2, 2);
        linha->addWidget(new QLabel(QStringLiteral("Capturar Tela"), pnlCapturar));
        captura = new CapturaRodape(&principal, pnlCapturar);
        // A fixed day keeps the proposed picture name and the mail attachment name the same on
        // every run.
        captura->hoje = [] { return QDate(2026, 12, 10); };
        captura->mostraMenu = [this](const QPoint &p) { menus << p; };
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
    }
    // Clears the global save-dialog hook, whose lambda captures this fixture, so no later call
    // reaches a destroyed object.
    ~Janela() { DialogoSalvarImagem() = nullptr; }

    // Installs a dialog hook that answers with arquivo, where an empty name stands for Cancel,
    // then runs the save command.
    void salvaComo(const QString &arquivo)
    {
        DialogoSalvarImagem() = [this, arquivo](QWidget *, const QString &p) {
            proposta = p;
            return arquivo;
        };
        captura->Salvarimagem1Click();
    }
};

// Reads the first three bytes for a signature check; an unreadable file yields an empty array, so
// any startsWith test on it fails.
QByteArray inicio(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.read(3) : QByteArray();
}

} // namespace

class TestCapturaTela : public QObject
{
    Q_OBJECT
private slots:
    void menuPorPressaoESoltura();
    void salvaPeloNome_data();
    void salvaPeloNome();
    void imagemQueNaoSeGrava();
    void emailDoDia();
    void semProgramaDeEmail();
    void novoEmailCodificado();
};

void TestCapturaTela::menuPorPressaoESoltura()
{
    Janela j;
    QLabel *rotulo = j.pnlCapturar->findChild<QLabel *>();
    // Pressed on the label inside the area, released far outside it: the
    // menu opens where the button came up.
    QTest::mousePress(rotulo, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(rotulo, Qt::LeftButton, {}, QPoint(-200, -150));
    // The point is mapped to global coordinates from the label that received the release, not from
    // the capture area.
    QCOMPARE(j.menus, QList<QPoint>{rotulo->mapToGlobal(QPoint(-200, -150))});
    // The very edge of the area does nothing, nor does a release alone.
    for (const QPoint &borda : {QPoint(0, 10), QPoint(10, 0)}) {
        QTest::mousePress(j.pnlCapturar, Qt::LeftButton, {}, borda);
        QTest::mouseRelease(j.pnlCapturar, Qt::LeftButton, {}, borda);
    }
    // A release with no press before it must not open the menu, so the count stays at one.
    QTest::mouseRelease(j.pnlCapturar, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(j.menus.size(), 1);
    // Press and release at the same inner point open the menu a second time.
    QTest::mouseClick(j.pnlCapturar, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(j.menus.size(), 2);
}

void TestCapturaTela::salvaPeloNome_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("assinatura");
    QTest::newRow("proposto: bitmap") << "TELKA10-12-26.bmp" << QByteArray("BM");
    QTest::newRow("jpg: JPEG") << "tela.jpg" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("JPG maiúsculo: JPEG") << "TELA.JPG" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("sem extensão: bitmap") << "tela" << QByteArray("BM");
}

void TestCapturaTela::salvaPeloNome()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, assinatura);
    Janela j;
    const QString arquivo = j.pasta.filePath(nome);
    j.salvaComo(arquivo);
    // The proposal stays the same whatever name is answered.
    QCOMPARE(j.proposta, QStringLiteral("TELKA10-12-26.bmp"));
    QVERIFY(inicio(arquivo).startsWith(assinatura));
    QImage lida(arquivo);
    QVERIFY(!lida.isNull());
    // The capture covers at least the whole 400 by 300 main window.
    QVERIFY(lida.width() >= 400 && lida.height() >= 300);
    QVERIFY(j.dialogos.boxes().isEmpty());
    // Only the chosen file is written, with no temporary or extra copy beside it.
    QCOMPARE(QDir(j.pasta.path()).entryList(QDir::Files), QStringList{nome});
}

void TestCapturaTela::imagemQueNaoSeGrava()
{
    Janela j;
    // A folder that is not there, and a name that is a folder.
    const QString semPasta = j.pasta.filePath(QStringLiteral("nao/existe/tela.jpg"));
    const QString pastaComNome = j.pasta.filePath(QStringLiteral("tela.bmp"));
    // A directory with the target's name makes the write fail.
    QVERIFY(QDir().mkpath(pastaComNome));
    for (const QString &arquivo : {semPasta, pastaComNome}) {
        j.dialogos.clear();
        j.salvaComo(arquivo);
        QCOMPARE(j.dialogos.boxes().size(), 1);
        QCOMPARE(j.dialogos.boxes().first().kind, platform::DialogKind::Error);
        // The error box must name the path that could not be written.
        QVERIFY2(j.dialogos.boxes().first().text.contains(arquivo),
                 qPrintable(j.dialogos.boxes().first().text));
    }
    QVERIFY(!QFile::exists(semPasta));
    QVERIFY(QFileInfo(pastaComNome).isDir());
    QCOMPARE(QDir(j.pasta.path()).entryList(QDir::Files), QStringList());
    // Cancel in the dialog: nothing at all.
    j.dialogos.clear();
    // An empty answer stands for Cancel: no box and no file.
    j.salvaComo(QString());
    QVERIFY(j.dialogos.boxes().isEmpty());
}

void TestCapturaTela::emailDoDia()
{
    Janela j;
    j.captura->Enviarporemail1Click();
    // Two sends on the same day rebuild the same attachment name, so the calls are equal and only
    // one file remains.
    j.captura->Enviarporemail1Click();
    const QString anexo = PastaPrograma() + QStringLiteral("TELKA10-12-26.jpg");
    QCOMPARE(j.shell.calls().size(), 2);
    QCOMPARE(j.shell.calls().first(), j.shell.calls().last());
    QVERIFY(j.shell.calls().first().endsWith(
        QStringLiteral(" | Tela Capturada através do Catálogo Eletrônico TELKA | ") + anexo));
    QVERIFY(j.shell.calls().first().startsWith(QStringLiteral("mail ")));
    QVERIFY(inicio(anexo).startsWith("\xFF\xD8\xFF"));
    QCOMPARE(QDir(j.pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("TELKA10-12-26.jpg")});
    QVERIFY(j.dialogos.boxes().isEmpty());
}

void TestCapturaTela::semProgramaDeEmail()
{
    Janela j;
    // With the shell reporting failure, one warning box replaces the mail.
    j.shell.setResult(false);
    j.captura->Enviarporemail1Click();
    QCOMPARE(j.dialogos.boxes().size(), 1);
    const auto &caixa = j.dialogos.boxes().first();
    QCOMPARE(caixa.caption, QStringLiteral("Atenção"));
    QCOMPARE(caixa.text,
             QStringLiteral("Não foi possível abrir o Outlook para enviar o email. Verifique se o "
                            "programa está instalado e configurado corretamente."));
}

void TestCapturaTela::novoEmailCodificado()
{
    testsupport::ShellRecorder shell;
    QVERIFY(platform::NovoEmail(QStringLiteral("suporte@telka.com.br"), QStringLiteral("Dúvida & pedido? #2"),
                                QStringLiteral("linha 1\nlinha 2")));
    // value(0) gives an empty string when nothing was recorded, so a missing call fails the
    // compare instead of crashing.
    const QString endereco = shell.calls().value(0).mid(4);
    QCOMPARE(endereco,
             QStringLiteral("mailto:suporte@telka.com.br?subject=D%C3%BAvida%20%26%20pedido%3F%20%232"
                            "&body=linha%201%0Alinha%202"));
    // Read back as a mail program reads it: the subject arrives whole.
    const QUrlQuery consulta(QUrl(endereco).query());
    // FullyDecoded reverses the percent-encoding, proving the subject survives the round trip
    // whole.
    QCOMPARE(consulta.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Dúvida & pedido? #2"));
}

QTEST_MAIN(TestCapturaTela)
#include "tst_capturatela.moc"

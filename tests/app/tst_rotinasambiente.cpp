// Start-up checks and message boxes: disk space, processes, developer
// marker, the engine settings file, the local-table check, and the captions
// and buttons of the standard boxes.

#include "app/Globais.h"
#include "app/RotinasAmbiente.h"
#include "app/RotinasMensagens.h"
#include "i18n/Traduz.h"
#include "platform/FileVersion.h"
#include "platform/SystemInfo.h"
#include "support/DialogRecorder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "support/ArquivosTeste.h"

using testsupport::bytesOf;
using testsupport::writeBytes;

using platform::DialogKind;
using testsupport::DialogRecorder;

// The slots swap the SystemInfo overrides and the program folder for test values. cleanup()
// restores the overrides and the termination flag after each slot.
class tst_RotinasAmbiente : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void espacoEmDisco_data();
    void espacoEmDisco();
    void processoAtivo();
    void maquinaDesenvolvimento();
    void fixedFacts();
    void ajustaFireBirdConf_data();
    void ajustaFireBirdConf();
    void ajustaFireBirdConfMissing();
    void checaMidas();
    void mostraErroCaption();
    void otherBoxes();
    void confirmations_data();
    void confirmations();
};

void tst_RotinasAmbiente::cleanup()
{
    platform::SystemInfo::setFreeDiskBytesOverride(std::nullopt);
    platform::SystemInfo::setRunningProgramsOverride(std::nullopt);
    // Restores the default marker path, the value fixedFacts expects.
    platform::SystemInfo::setDeveloperMarkerPath(QStringLiteral("/PQ-DESENV.TXT"));
    ReiniciaTerminoAplicacao();
}

void tst_RotinasAmbiente::espacoEmDisco_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("resultado");
    QTest::addColumn<QString>("aviso");
    const QString semEspaco = "Não há espaço em disco suficiente para executar o programa.\r\n"
                              "Informe ao Depto de Informática.";
    const QString pouco = "Há pouco espaço em disco.\r\n"
                          "O sistema não pode ser executado com menos de 10Mb de espaço livre.\r\n"
                          "Informe ao Depto. de Informática.";
    // One mebibyte as a 64-bit value, so products such as 500 * 1024 * mb do not overflow int.
    constexpr qint64 mb = 1024 * 1024;
    // Below 10 MB (10485760 bytes) the result is false with the no-space warning. From there up to
    // 22020095 bytes (21 MB less one) the result is true with the low-space warning. From 21 MB up
    // there is no box.
    QTest::newRow("nothing") << qint64(0) << false << semEspaco;
    QTest::newRow("9 MB") << 9 * mb << false << semEspaco;
    QTest::newRow("just under 10 MB") << 10 * mb - 1 << false << semEspaco;
    QTest::newRow("10 MB") << 10 * mb << true << pouco;
    QTest::newRow("20 MB and a bit") << 21 * mb - 1 << true << pouco;
    QTest::newRow("21 MB") << 21 * mb << true << QString();
    QTest::newRow("plenty") << 500 * 1024 * mb << true << QString();
}

void tst_RotinasAmbiente::espacoEmDisco()
{
    QFETCH(qint64, bytes);
    QFETCH(bool, resultado);
    QFETCH(QString, aviso);
    DialogRecorder dialogs;
    // The override supplies the free-space figure, so the real disk is never asked.
    platform::SystemInfo::setFreeDiskBytesOverride(bytes);
    QCOMPARE(EspacoEmDisco(), resultado);
    if (aviso.isEmpty()) {
        QVERIFY(dialogs.boxes().isEmpty());
    } else {
        QCOMPARE(dialogs.boxes().size(), 1);
        QCOMPARE(dialogs.boxes()[0].kind, DialogKind::Warning);
        QCOMPARE(dialogs.boxes()[0].caption, QString("Atenção"));
        QCOMPARE(dialogs.boxes()[0].text, aviso);
    }
}

void tst_RotinasAmbiente::processoAtivo()
{
    // The real process list holds this very test.
    const QString self = QCoreApplication::applicationFilePath();
    // The running program matches by bare file name in any case, and also by full path.
    QVERIFY(ProcessoAtivo(QFileInfo(self).fileName().toUpper()));
    QVERIFY(ProcessoAtivo(self));
    QVERIFY(!ProcessoAtivo("no-such-program-here"));

    platform::SystemInfo::setRunningProgramsOverride(QStringList{"/opt/cat/Catalogo", "/usr/bin/bash"});
    // Matching ignores case, both by file name and by full path.
    QVERIFY(ProcessoAtivo("catalogo"));
    QVERIFY(ProcessoAtivo("/OPT/cat/catalogo"));
    // A partial name ("Catalog") and a folder name ("cat") do not match. Only the whole file name
    // or the whole path counts.
    QVERIFY(!ProcessoAtivo("Catalog"));
    QVERIFY(!ProcessoAtivo("cat"));
}

void tst_RotinasAmbiente::maquinaDesenvolvimento()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("PQ-DESENV.TXT");
    platform::SystemInfo::setDeveloperMarkerPath(marker);
    QVERIFY(!MaquinaDesenvolvimento());
    // An empty file is enough: only the marker's existence is tested.
    writeBytes(marker, "");
    QVERIFY(MaquinaDesenvolvimento());
}

void tst_RotinasAmbiente::fixedFacts()
{
    // These values are fixed on this platform and do not depend on the machine.
    QCOMPARE(ModoCompatibilidade(), false);
    QCOMPARE(VersaoWindows(), 0);
    QCOMPARE(platform::SystemInfo::developerMarkerPath(), QString("/PQ-DESENV.TXT"));
}

void tst_RotinasAmbiente::ajustaFireBirdConf_data()
{
    QTest::addColumn<QByteArray>("antes");
    QTest::addColumn<bool>("insere");
    QTest::addColumn<bool>("resultado");
    // antes is the file before the call and depois the file after. insere allows a new line to be
    // added. resultado is true only when an existing "RootDirectory = " line was rewritten.
    QTest::addColumn<QByteArray>("depois"); // DIR stands for the program folder
    QTest::newRow("already right") << QByteArray("a\r\nRootDirectory = DIR\r\nb\r\n") << true << true
                                   << QByteArray("a\r\nRootDirectory = DIR\r\nb\r\n");
    QTest::newRow("other folder") << QByteArray("#x\r\nRootDirectory = /old\r\n\r\nz\r\n") << false << true
                                  << QByteArray("#x\r\nRootDirectory = DIR\r\n\r\nz\r\n");
    // The key is matched in any case and the value is trimmed. The rewritten line ends in CR LF
    // even though the file used LF.
    QTest::newRow("upper case key, blanks")
        << QByteArray("ROOTDIRECTORY =   /old  \n") << false << true << QByteArray("RootDirectory = DIR\r\n");
    QTest::newRow("first matching line only")
        << QByteArray("RootDirectory = /a\r\nRootDirectory = /b\r\n") << false << true
        << QByteArray("RootDirectory = DIR\r\nRootDirectory = /b\r\n");
    // When no active line exists, the new line goes right after the commented default, and the
    // result is false even though the file changed.
    QTest::newRow("commented default, inserted")
        << QByteArray("# x\r\n#RootDirectory = \r\nend\r\n") << true << false
        << QByteArray("# x\r\n#RootDirectory = \r\nRootDirectory = DIR\r\nend\r\n");
    QTest::newRow("commented default, no insertion")
        << QByteArray("#RootDirectory = \r\n") << false << false << QByteArray("#RootDirectory = \r\n");
    // Without blanks around '=' the line is not rewritten. The new line is inserted after it
    // instead.
    QTest::newRow("no blanks around '=' is not the line")
        << QByteArray("RootDirectory=/x\r\n") << true << false
        << QByteArray("RootDirectory=/x\r\nRootDirectory = DIR\r\n");
    // With nothing mentioning the key, or an empty file, nothing is written, even when insertion
    // is allowed.
    QTest::newRow("never mentioned") << QByteArray("a = b\r\n") << true << false << QByteArray("a = b\r\n");
    QTest::newRow("empty file") << QByteArray() << true << false << QByteArray();
}

void tst_RotinasAmbiente::ajustaFireBirdConf()
{
    QFETCH(QByteArray, antes);
    QFETCH(bool, insere);
    QFETCH(bool, resultado);
    QFETCH(QByteArray, depois);
    QTemporaryDir dir;
    const QString saved = PastaPrograma();
    // PastaPrograma() returns a modifiable reference. It is pointed at the temporary folder and
    // restored before any compare, so a failing check cannot leave it changed.
    PastaPrograma() = dir.path() + '/';
    const QString conf = dir.filePath("firebird.conf");
    writeBytes(conf, antes);
    const bool r = AjustaFireBirdConf(insere);
    PastaPrograma() = saved;
    QCOMPARE(r, resultado);
    // DIR becomes the folder without the trailing '/', so a program folder of /tmp/x/ is written
    // as "RootDirectory = /tmp/x".
    QCOMPARE(bytesOf(conf), QByteArray(depois).replace("DIR", dir.path().toUtf8()));
}

void tst_RotinasAmbiente::ajustaFireBirdConfMissing()
{
    QTemporaryDir dir;
    const QString saved = PastaPrograma();
    PastaPrograma() = dir.path() + '/';
    const bool r = AjustaFireBirdConf(true);
    PastaPrograma() = saved;
    QVERIFY(!r);
    // A missing settings file gives false and is not created.
    QVERIFY(!QFileInfo::exists(dir.filePath("firebird.conf")));
}

void tst_RotinasAmbiente::checaMidas()
{
    DialogRecorder dialogs;
    // The check passes with no box and does not end the application.
    QVERIFY(ChecaMidas(true));
    QVERIFY(dialogs.boxes().isEmpty());
    QVERIFY(!AplicacaoTerminada());
}

void tst_RotinasAmbiente::mostraErroCaption()
{
    DialogRecorder dialogs;
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower();
    // A caption of "Erro", in any case, becomes "Erro (program version)", with the program's file
    // name in lower case. Other captions, including "Erros", are kept as given.
    const QString esperado = "Erro (" + programa + " " + platform::programVersion() + ")";
    MostraErro("falhou", "Erro");
    MostraErro("falhou", "ERRO");
    MostraErro("falhou", "Atenção");
    MostraErro("falhou", "Erros");
    QCOMPARE(dialogs.boxes().size(), 4);
    QCOMPARE(dialogs.boxes()[0].caption, esperado);
    QCOMPARE(dialogs.boxes()[1].caption, esperado);
    QCOMPARE(dialogs.boxes()[2].caption, QString("Atenção"));
    QCOMPARE(dialogs.boxes()[3].caption, QString("Erros"));
    for (const auto &b : dialogs.boxes()) {
        QCOMPARE(b.kind, DialogKind::Error);
        QCOMPARE(b.text, QString("falhou"));
        // Every error box shows only an Ok button.
        QCOMPARE(b.buttons, int(platform::Ok));
    }
    QVERIFY(!platform::programVersion().isEmpty());
}

void tst_RotinasAmbiente::otherBoxes()
{
    DialogRecorder dialogs;
    MostraAviso("a", "Atenção");
    MostraInformacao("i", "Aviso");
    QCOMPARE(dialogs.boxes().size(), 2);
    QCOMPARE(dialogs.boxes()[0].kind, DialogKind::Warning);
    QCOMPARE(dialogs.boxes()[0].caption, QString("Atenção"));
    QCOMPARE(dialogs.boxes()[1].kind, DialogKind::Information);
    QCOMPARE(dialogs.boxes()[1].caption, QString("Aviso"));
    QCOMPARE(dialogs.boxes()[1].buttons, int(platform::Ok));
}

void tst_RotinasAmbiente::confirmations_data()
{
    // segundo selects the second button as the default. resposta is the button the recorded box
    // reports as pressed.
    QTest::addColumn<int>("rotina"); // 0 Confirma, 1 ConfirmaOkCancela, 2 ConfirmaTitulo
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("segundo");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("botoes");
    QTest::addColumn<int>("padrao");
    QTest::addColumn<bool>("resultado");
    using namespace platform;
    const int q = int(DialogKind::Question);
    const int w = int(DialogKind::Warning);
    // Confirma is a Question box with Yes and No. ConfirmaOkCancela is a Warning box with Ok and
    // Cancel. Both default to the first button, or to the second when segundo is set, and return
    // true only for Yes or Ok.
    QTest::newRow("Confirma yes") << 0 << "" << false << int(Yes) << q << "Confirmação" << (Yes | No)
                                  << int(Yes) << true;
    QTest::newRow("Confirma no default")
        << 0 << "" << true << int(No) << q << "Confirmação" << (Yes | No) << int(No) << false;
    QTest::newRow("OkCancela ok") << 1 << "" << false << int(Ok) << w << "Confirmação" << (Ok | Cancel)
                                  << int(Ok) << true;
    QTest::newRow("OkCancela cancel default")
        << 1 << "" << true << int(Cancel) << w << "Confirmação" << (Ok | Cancel) << int(Cancel) << false;
    // ConfirmaTitulo shows Yes, No and Cancel and uses "Confirmação" when the title is empty. The
    // default is Yes, or No when segundo is set. A Cancel answer returns false.
    QTest::newRow("Titulo given") << 2 << "Sair" << false << int(Yes) << q << "Sair" << (Yes | No | Cancel)
                                  << int(Yes) << true;
    QTest::newRow("Titulo empty") << 2 << "" << true << int(Cancel) << q << "Confirmação"
                                  << (Yes | No | Cancel) << int(No) << false;
}

void tst_RotinasAmbiente::confirmations()
{
    QFETCH(int, rotina);
    QFETCH(QString, titulo);
    QFETCH(bool, segundo);
    QFETCH(int, resposta);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(int, botoes);
    QFETCH(int, padrao);
    QFETCH(bool, resultado);
    DialogRecorder dialogs;
    // Sets the reply for the box about to be shown, so r depends on resposta.
    dialogs.answer(resposta);
    bool r = false;
    if (rotina == 0)
        r = Confirma("Continuar?", segundo);
    else if (rotina == 1)
        r = ConfirmaOkCancela("Continuar?", segundo);
    else
        r = ConfirmaTitulo("Continuar?", titulo, platform::Cancel, segundo);
    QCOMPARE(r, resultado);
    QCOMPARE(dialogs.boxes().size(), 1);
    const auto &b = dialogs.boxes()[0];
    QCOMPARE(int(b.kind), kind);
    QCOMPARE(b.caption, caption);
    QCOMPARE(b.text, QString("Continuar?"));
    QCOMPARE(b.buttons, botoes);
    QCOMPARE(b.defaultButton, padrao);
}

QTEST_GUILESS_MAIN(tst_RotinasAmbiente)
#include "tst_rotinasambiente.moc"

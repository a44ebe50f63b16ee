// The language switch on the footer: the start-up selection only marks the
// label, a click on the active language does nothing, a click on another
// writes lang.sis, disconnects both databases, warns in the new language and
// starts the program again with "IDIOMA" (a real second process, from a
// folder with blanks, that comes up in the new language).

#include "ProgramaIdioma.h"

#include "app/ArquivosConfiguracao.h"
#include "app/Globais.h"
#include "app/HomePanel.h"
#include "app/MainFrame.h"
#include "app/RotinasArquivos.h"
#include "i18n/Traduz.h"
#include "i18n/TrocaIdioma.h"
#include "support/DialogRecorder.h"
#include "support/ShellRecorder.h"
#include "support/TestDatabases.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using idiomateste::Instalacao;
using idiomateste::Programa;

namespace {

TrocaIdioma *trocaDe(const Programa &p)
{
    // This returns the first TrocaIdioma child of the window.
    return p->findChild<TrocaIdioma *>();
}

QLabel *rotulo(const Programa &p, const QString &sufixo)
{
    MainFrame *m = p->Moldura;
    // The empty suffix maps to the Portuguese label and "_ESP" to the Spanish one; any other
    // suffix maps to the English label.
    return sufixo.isEmpty() ? m->lblPor : sufixo == QLatin1String("_ESP") ? m->lblEsp : m->lblIng;
}

void clica(const Programa &p, const QString &sufixo)
{
    // This sends a real mouse click, unlike selecaoInicial, which calls the slot directly.
    QTest::mouseClick(rotulo(p, sufixo), Qt::LeftButton);
}

// What a restarted copy reports: its language, search prompt and marked label.
const char *const kRelatorio = "relatorio.txt";

// This runs only in the copy that main starts with "IDIOMA". The program folder is set to the
// copy's own folder, so the report lands where reiniciaDeVerdade waits for it. A start that fails
// returns 1 and writes no report.
int copiaReiniciada(int argc, char **argv)
{
    QApplication app(argc, argv);
    PastaPrograma() = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    testsupport::initTestEngine();
    testsupport::DialogRecorder caixas;
    Programa p;
    if (!p.pronto())
        return 1;
    // The report has three parts joined by '|', e.g. "_ESP|<prompt>|negrito". The third part is
    // empty when the active label is not bold.
    const QString relatorio =
        SufixoIdioma() + QLatin1Char('|') + p->Inicio->edtBusca->text() + QLatin1Char('|') +
        (rotulo(p, SufixoIdioma())->font().bold() ? QStringLiteral("negrito") : QString());
    GravarArquivoTexto(relatorio, PastaPrograma() + QLatin1String(kRelatorio));
    return 0;
}

} // namespace

class tst_TrocaIdioma : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void selecaoInicial_data();
    void selecaoInicial();
    void idiomaAtivoNaoMuda();
    void troca_data();
    void troca();
    void reiniciaDeVerdade();
};

void tst_TrocaIdioma::initTestCase()
{
    testsupport::initTestEngine();
}

void tst_TrocaIdioma::selecaoInicial_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<bool>("maozinha");
    QTest::newRow("português") << QString() << false;
    QTest::newRow("espanhol") << QStringLiteral("_ESP") << false;
    // Of the three rows, only English expects the pointing-hand cursor on the active label.
    QTest::newRow("inglês") << QStringLiteral("_ING") << true;
}

void tst_TrocaIdioma::selecaoInicial()
{
    QFETCH(QString, sufixo);
    QFETCH(bool, maozinha);
    Instalacao inst(sufixo);
    testsupport::DialogRecorder caixas;
    testsupport::ShellRecorder shell;
    Programa p;
    QCOMPARE(SufixoIdioma(), sufixo);
    for (const QString &s : {QString(), QStringLiteral("_ESP"), QStringLiteral("_ING")})
        QCOMPARE(rotulo(p, s)->font().bold(), s == sufixo);
    QCOMPARE(rotulo(p, sufixo)->cursor().shape(), maozinha ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Without the window showing, a click only marks its label.
    trocaDe(p)->lblIngClick();
    QVERIFY(p->Moldura->lblIng->font().bold());
    QCOMPARE(LerLangSis(inst.pasta()), sufixo);
    QVERIFY(shell.calls().isEmpty());
    QVERIFY(caixas.boxes().isEmpty());
}

void tst_TrocaIdioma::idiomaAtivoNaoMuda()
{
    Instalacao inst(QStringLiteral("_ESP"));
    testsupport::DialogRecorder caixas;
    testsupport::ShellRecorder shell;
    Programa p;
    p->show();
    QVERIFY(p.pronto());
    // A click on the already active language leaves the database connected and the program
    // running.
    clica(p, QStringLiteral("_ESP"));
    QVERIFY(p.dm.Banco->isConnected());
    QVERIFY(!AplicacaoTerminada());
    QVERIFY(shell.calls().isEmpty());
    QVERIFY(caixas.boxes().isEmpty());
}

void tst_TrocaIdioma::troca_data()
{
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("para");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("titulo");
    // Each row gives the language before and after, and the warning text and caption, written in
    // the language after the switch.
    QTest::newRow("para espanhol") << QString() << QStringLiteral("_ESP")
                                   << QStringLiteral("El catálogo se reiniciará con el idioma seleccionado.")
                                   << QStringLiteral("Atención");
    QTest::newRow("para inglês") << QStringLiteral("_ESP") << QStringLiteral("_ING")
                                 << QStringLiteral("The catalogue will restart in the selected language.")
                                 << QStringLiteral("Attention");
    QTest::newRow("para português") << QStringLiteral("_ING") << QString()
                                    << QStringLiteral("O catálogo será reiniciado com o idioma selecionado.")
                                    << QStringLiteral("Atenção");
}

void tst_TrocaIdioma::troca()
{
    QFETCH(QString, de);
    QFETCH(QString, para);
    QFETCH(QString, aviso);
    QFETCH(QString, titulo);
    // The folder name has blanks, and the restart target is set to the installed program file so
    // that the recorded command names it.
    Instalacao inst(de, idiomateste::CatalogoDemo(), QStringLiteral("Pasta com espacos"));
    testsupport::DialogRecorder caixas;
    testsupport::ShellRecorder shell;
    TrocaIdioma::ProgramaReinicio() = inst.arquivo(QStringLiteral("Catalogo"));
    {
        // The block ends the first Programa before the second one starts below.
        Programa p;
        p->show();
        QVERIFY(p.pronto());
        clica(p, para);

        QVERIFY(QFile::exists(inst.arquivo(QStringLiteral("lang.sis"))));
        QCOMPARE(LerLangSis(inst.pasta()), para);
        QCOMPARE(SufixoIdioma(), para);
        for (const QString &s : {QString(), QStringLiteral("_ESP"), QStringLiteral("_ING")})
            QCOMPARE(rotulo(p, s)->font().bold(), s == para);
        QVERIFY(!p.dm.Banco->isConnected());
        QVERIFY(!p.dm.BancoImg->isConnected());
        QCOMPARE(caixas.boxes().size(), 1);
        QCOMPARE(caixas.boxes().first().kind, platform::DialogKind::Warning);
        QCOMPARE(caixas.boxes().first().text, aviso);
        QCOMPARE(caixas.boxes().first().caption, titulo);
        // The program file itself, one argument, no shell in between.
        QCOMPARE(shell.calls(),
                 QStringList(QStringLiteral("program ") + inst.arquivo(QStringLiteral("Catalogo")) +
                             QStringLiteral(" IDIOMA")));
        QVERIFY(p->Reiniciando);
        QVERIFY(AplicacaoTerminada());
    }
    // The restart target is cleared so that later tests do not launch anything.
    TrocaIdioma::ProgramaReinicio().clear();

    // The next start reads the language written.
    ReiniciaTerminoAplicacao();
    Programa novo;
    QVERIFY(novo.pronto());
    QCOMPARE(SufixoIdioma(), para);
    QVERIFY(rotulo(novo, para)->font().bold());
    // The market follows the language: "ABR" for Portuguese, "ALA" for Spanish and none for
    // English.
    QCOMPARE(novo->FCondicoesMercado.mercado, para.isEmpty()                  ? QStringLiteral("ABR")
                                              : para == QLatin1String("_ESP") ? QStringLiteral("ALA")
                                                                              : QString());
}

void tst_TrocaIdioma::reiniciaDeVerdade()
{
    // This test program, copied into a folder with blanks, is the program
    // restarted: started with "IDIOMA" it runs as the new copy and reports.
    Instalacao inst(QString(), idiomateste::CatalogoDemo(), QStringLiteral("Pasta com espacos"));
    const QString programa = inst.arquivo(QStringLiteral("Catalogo"));
    // With no ShellRecorder in this test the restart launches the copied binary, which main sends
    // to copiaReiniciada.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), programa));
    // The owner execute bit is added so that the copy can be started.
    QFile::setPermissions(programa, QFile::permissions(programa) | QFile::ExeOwner);
    testsupport::DialogRecorder caixas;
    TrocaIdioma::ProgramaReinicio() = programa;
    {
        Programa p;
        p->show();
        QVERIFY(p.pronto());
        clica(p, QStringLiteral("_ESP"));
        QVERIFY(AplicacaoTerminada());
    }
    TrocaIdioma::ProgramaReinicio().clear();
    const QString relatorio = inst.arquivo(QLatin1String(kRelatorio));
    // This waits up to 60 seconds for the copy to write its report. It then waits up to 5 seconds
    // for all three parts, since the file can exist before its text is complete.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(relatorio), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(LerArquivoTexto(relatorio, -1).split(QLatin1Char('|')).size(), 3, 5000);
    const QStringList partes = LerArquivoTexto(relatorio, -1).split(QLatin1Char('|'));
    QCOMPARE(partes.at(0), QStringLiteral("_ESP"));
    QCOMPARE(partes.at(1), QStringLiteral("Referencia TELKA, Referencia OE, Nombre del Producto"));
    QCOMPARE(partes.at(2), QStringLiteral("negrito"));
}

int main(int argc, char **argv)
{
    // A custom main replaces QTEST_MAIN so that the same binary can act as the restarted copy when
    // its first argument is "IDIOMA".
    if (argc > 1 && qstrcmp(argv[1], "IDIOMA") == 0)
        return copiaReiniciada(argc, argv);
    QApplication app(argc, argv);
    tst_TrocaIdioma teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_trocaidioma.moc"

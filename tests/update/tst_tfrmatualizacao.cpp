// The update window on the real main window: the offer and its
// confirmation, the download shown while it runs, a failure, the gates of
// internal-database mode and of an unconfirmed automatic check, the five-day
// pacing, and the first start without a catalogue. Screenshots go to
// $CATALOGO_SHOTS when it names a folder.

#include "PacotesTeste.h"
#include "ServidorPacotes.h"

#include "support/DialogRecorder.h"
#include "support/ShellRecorder.h"

#include "app/ArquivosConfiguracao.h"
#include "app/EstadoInicio.h"
#include "app/Globais.h"
#include "app/MainFrame.h"
#include "app/RotinasArquivos.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "platform/FileVersion.h"
#include "platform/SystemInfo.h"
#include "update/ModuloAtualizacao.h"
#include "update/TextosAtualizacao.h"
#include "update/TfrmAtualizacao.h"
#include "update/TfrmPrimeiroInicio.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace pacotesteste;

namespace {

// Saves a grab of the widget as <nome>.png in the folder CATALOGO_SHOTS names, creating the folder
// if needed. Under xcb it also saves <nome>-tela.png, a grab of the whole screen taken after the
// parent is shown and the widget raised.
void foto(QWidget *w, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("CATALOGO_SHOTS");
    // An unset or empty variable turns screenshots off before any file is touched, so tests run
    // the same either way.
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    w->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
    // On a real display also the whole screen, the window over the main one.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (QWidget *dono = w->parentWidget())
        dono->show();
    w->raise();
    // The 300 ms pause lets the window system map and paint the windows before grabWindow(0) takes
    // the whole screen.
    QTest::qWait(300);
    w->screen()->grabWindow(0).save(pasta + QLatin1Char('/') + nome + QStringLiteral("-tela.png"));
}

// The texts a label showed, in order (each step repaints the status).
struct TextosPintados : QObject
{
    // Each Paint event on the label appends its current text unless that equals the last text
    // recorded, so painting A, A, B, A gives [A, B, A].
    explicit TextosPintados(QLabel *rotulo) : m_rotulo(rotulo) { rotulo->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && (textos.isEmpty() || textos.last() != m_rotulo->text()))
            textos << m_rotulo->text();
        // Returning false lets the label paint as usual.
        return false;
    }
    QStringList textos;

private:
    QLabel *m_rotulo;
};

// The main window of an installation, started like the program does,
// with its update window.
struct Programa
{
    explicit Programa(const QString &sufixo = {})
    {
        // The server comes first because Instalacao and publica use its base address; without it
        // nothing can run, so the test aborts.
        if (!servidor.inicia())
            qFatal("servidor");
        inst = std::make_unique<Instalacao>(servidor.base(), 1);
        // An empty suffix keeps Portuguese; any other suffix also puts the demo dictionary into
        // the installation's database.
        GravaLangSis(sufixo, inst->pasta());
        if (!sufixo.isEmpty())
            PoeDicionarioDemo(inst->banco());
        // Hooks are reset and the update hook installed before cria builds the main window. The
        // hook stores the window ModuloAtualizacao::Liga returns in janela and sets its server
        // wait to 1500 ms.
        GanchosInicio() = StartupHooks();
        GanchosInicio().criaAtualizacao = [this](QWidget *p) {
            janela = ModuloAtualizacao::Liga(static_cast<TfrmPrincipal *>(p));
            janela->Limites.esperaServidorMs = 1500;
        };
        // Clears a terminated flag left by an earlier row, since tests wait on AplicacaoTerminada.
        ReiniciaTerminoAplicacao();
        // Free-space queries to SystemInfo get 4 << 30 = 4294967296 bytes, whatever the real disk
        // holds.
        platform::SystemInfo::setFreeDiskBytesOverride(qint64(4) << 30);
    }
    void cria()
    {
        principal = std::make_unique<TfrmPrincipal>(&dm);
        // Stopping TimerAtu at once leaves every check to the test, which calls TimerAtuTimer or
        // starts the timer itself.
        principal->TimerAtu->stop();
    }
    bool pronto()
    {
        // Waits up to 20 s for the main window to set BancoPronto; returns false on timeout.
        return QTest::qWaitFor([this] { return principal->BancoPronto; }, 20000);
    }
    ~Programa()
    {
        // The main window goes before its databases close. Then the hooks, disk override, language
        // suffix and terminated flag are put back, so the next row starts from defaults.
        principal.reset();
        dm.BancoImg->close();
        dm.Banco->close();
        GanchosInicio() = StartupHooks();
        platform::SystemInfo::setFreeDiskBytesOverride(std::nullopt);
        SufixoIdioma().clear();
        ReiniciaTerminoAplicacao();
    }
    void publica(const QString &carimbo, int pacote)
    {
        // The leading X and the running program's own version leave only the stamp and the package
        // counter to decide, as tst_VersaoServidor::decisao shows.
        servidor.poe(QStringLiteral("VERSAO.TXT"),
                     VersaoTxt(QStringLiteral("X") + carimbo, platform::programVersion(), pacote));
    }

    ServidorPacotes servidor;
    std::unique_ptr<Instalacao> inst;
    testsupport::DialogRecorder caixas;
    testsupport::ShellRecorder shell;
    db::TDM dm;
    std::unique_ptr<TfrmPrincipal> principal;
    // Not owned here; the update hook sets it during cria, and it is null until then.
    TfrmAtualizacao *janela = nullptr;
};

} // namespace

class tst_TfrmAtualizacao : public QObject
{
    Q_OBJECT
private slots:
    void ofereceEConfirma_data();
    void ofereceEConfirma();
    void downloadEFalha_data();
    void downloadEFalha();
    void modoBancoInterno();
    void atualizacaoDuranteVerificacaoAutomatica();
    void ritmoDeCincoDias();
    void primeiroInicio_data();
    void primeiroInicio();
    void textosProprios_data();
    void textosProprios();
};

// One row per language suffix (empty for Portuguese, _ING, _ESP); the download and first-start
// tests reuse these rows.
void tst_TfrmAtualizacao::ofereceEConfirma_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::newRow("pt") << QString();
    QTest::newRow("en") << QStringLiteral("_ING");
    QTest::newRow("es") << QStringLiteral("_ESP");
}

void tst_TfrmAtualizacao::ofereceEConfirma()
{
    QFETCH(QString, sufixo);
    Programa p(sufixo);
    p.cria();
    QVERIFY(p.pronto());
    QVERIFY(p.janela);
    QCOMPARE(p.janela->objectName(), QStringLiteral("frmAtualizacao"));
    p.publica(kCarimboNovo, 1);
    p.servidor.poe(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboNovo, 0));

    // A run the user started shows the offer and waits.
    p.janela->show();
    // Called directly with Confirmado unset, the run stops at the offer and does not download.
    p.janela->TimerAtuTimer();
    QCOMPARE(p.janela->lblStatus->text(), Traduz(QStringLiteral("Atualização disponível.")));
    QVERIFY(p.janela->btnAtualizar->isVisible());
    // The log text holds exactly one line break.
    QCOMPARE(p.janela->mLog->toPlainText().split('\n').size(), 2);
    // Only the version file was fetched; the package waits for confirmation.
    QCOMPARE(p.servidor.pedidos(), QStringList{QStringLiteral("VERSAO.TXT")});
    QVERIFY(!p.janela->EmAndamento);
    foto(p.janela, QStringLiteral("disponivel") + sufixo);

    // "Atualizar" runs the update one second later and restarts the program.
    QTest::mouseClick(p.janela->btnAtualizar, Qt::LeftButton);
    // The click hides the button and starts the main window's TimerAtu, which carries the run on.
    QVERIFY(!p.janela->btnAtualizar->isVisible());
    QVERIFY(p.principal->TimerAtu->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(AplicacaoTerminada(), 30000);
    QCOMPARE(p.janela->UltimoResultado, ExecucaoAtualizacao::Resultado::Concluido);
    // The restart goes through the recorded shell: one call, beginning with "program " and ending
    // with " IDIOMA".
    QVERIFY(p.principal->Reiniciando);
    QCOMPARE(p.shell.calls().size(), 1);
    QVERIFY(p.shell.calls().first().startsWith(QStringLiteral("program ")));
    QVERIFY(p.shell.calls().first().endsWith(QStringLiteral(" IDIOMA")));
    // The parameter table now holds the new stamp.
    QCOMPARE(p.dm.tParam->fieldByName(QStringLiteral("VERSAO_DATA_HORA")).asString(), kCarimboNovo);
}

void tst_TfrmAtualizacao::downloadEFalha_data()
{
    ofereceEConfirma_data();
}

void tst_TfrmAtualizacao::downloadEFalha()
{
    QFETCH(QString, sufixo);
    Programa p(sufixo);
    p.cria();
    QVERIFY(p.pronto());
    p.publica(kCarimboNovo, 1);
    // A server that stops half-way through the package.
    p.servidor.poe(QStringLiteral("DB.EXE"), QByteArray(2 << 20, 'd'));
    p.servidor.falha(QStringLiteral("DB.EXE"), ServidorPacotes::Falha::LentaETrava);
    bool fotografou = false;
    QTimer olho;
    // Fires inside TimerAtuTimer while the download keeps the event loop running. It photographs
    // once, when the bar has passed 0 and the status reads the download text.
    connect(&olho, &QTimer::timeout, this, [&] {
        if (!fotografou && p.janela->Prog->value() > 0 &&
            p.janela->lblStatus->text() ==
                Traduz(QStringLiteral("Download da atualização em andamento..."))) {
            fotografou = true;
            foto(p.janela, QStringLiteral("baixando") + sufixo);
        }
    });
    olho.start(20);
    p.janela->show();
    // With Confirmado set, the offer seen in ofereceEConfirma is skipped and the run goes straight
    // to the download.
    p.janela->Confirmado = true;
    p.janela->TimerAtuTimer();
    // Only TimerAtuTimer spins the event loop between olho.start and here, so this proves progress
    // was shown while downloading.
    QVERIFY(fotografou);
    QCOMPARE(p.janela->lblStatus->text(), Traduz(QStringLiteral("Falhou...")));
    QVERIFY(p.janela->ComFalha);
    // The failure also shows on the main frame's lblAtu, which is made visible.
    QCOMPARE(p.principal->Moldura->lblAtu->text(), Traduz(QStringLiteral("*Problemas na atualização...")));
    QVERIFY(!p.principal->Moldura->lblAtu->isHidden());
    QVERIFY(!AplicacaoTerminada());
    // The catalogue keeps the old stamp and the program keeps running.
    QCOMPARE(p.dm.tParam->fieldByName(QStringLiteral("VERSAO_DATA_HORA")).asString(), kCarimboAntigo);
    foto(p.janela, QStringLiteral("falhou") + sufixo);
}

void tst_TfrmAtualizacao::modoBancoInterno()
{
    Programa p;
    // A conf.sis naming the database and followed by two blank lines takes the program out of
    // local-database mode, which BancoLocal then confirms.
    GravarArquivoTexto(p.inst->banco() + QStringLiteral("\r\n\r\n"),
                       p.inst->arquivo(QStringLiteral("conf.sis")));
    p.cria();
    QVERIFY(p.pronto());
    QVERIFY(!BancoLocal());
    p.janela->show();
    p.janela->TimerAtuTimer();
    // Exactly one box, compared with the Portuguese text because this Programa has no suffix.
    QCOMPARE(p.caixas.boxes().size(), 1);
    QCOMPARE(p.caixas.boxes().first().text,
             QStringLiteral(
                 "Este sistema não pode ser atualizado pois acessa o banco de dados interno da empresa."));
    QCOMPARE(p.caixas.boxes().first().caption, QStringLiteral("Atenção"));
    QVERIFY(!p.janela->isVisible());
    QVERIFY(p.servidor.pedidos().isEmpty());
}

void tst_TfrmAtualizacao::atualizacaoDuranteVerificacaoAutomatica()
{
    Programa p;
    p.cria();
    QVERIFY(p.pronto());
    p.janela->EmAndamento = true;
    // TimerAtu is stopped first, so finding it inactive afterwards means the click did not start
    // it.
    p.principal->TimerAtu->stop();
    p.janela->btnAtualizacaoClick();
    QVERIFY(!p.principal->TimerAtu->isActive());
    QVERIFY(!p.janela->isVisible());
}

void tst_TfrmAtualizacao::ritmoDeCincoDias()
{
    Programa p;
    p.cria();
    QVERIFY(p.pronto());
    p.publica(kCarimboAntigo, 1);
    // update.dll holds the date of the last check as dd/MM/yyyy; data(n) is the date n days before
    // today.
    const QString arquivo = p.inst->arquivo(QStringLiteral("update.dll"));
    const auto data = [](int dias) {
        return QDate::currentDate().addDays(-dias).toString(QStringLiteral("dd/MM/yyyy"));
    };

    GravarArquivoTexto(data(4), arquivo);
    p.janela->TimerAtuTimer();
    // Four days after the last check: no request, and the date is left as it was.
    QVERIFY(p.servidor.pedidos().isEmpty());
    QCOMPARE(LerArquivoTexto(arquivo, 0), data(4));

    // A missing file is set to today and the check waits.
    QFile::remove(arquivo);
    p.janela->TimerAtuTimer();
    QVERIFY(p.servidor.pedidos().isEmpty());
    QCOMPARE(LerArquivoTexto(arquivo, 0), data(0));

    // At five days the check runs, fetching only the version file, and the date moves to today.
    // lblAtu stays hidden because the stamp is unchanged.
    GravarArquivoTexto(data(5), arquivo);
    p.janela->TimerAtuTimer();
    QCOMPARE(p.servidor.pedidos(), QStringList{QStringLiteral("VERSAO.TXT")});
    QCOMPARE(LerArquivoTexto(arquivo, 0), data(0));
    QVERIFY(p.principal->Moldura->lblAtu->isHidden());

    // An update found in the background is asked about; No ends the run.
    p.servidor.limpaPedidos();
    p.publica(kCarimboNovo, 1);
    GravarArquivoTexto(data(6), arquivo);
    // The recorder answers No to the next box.
    p.caixas.answer(platform::No);
    p.janela->TimerAtuTimer();
    QCOMPARE(p.caixas.boxes().size(), 1);
    QCOMPARE(p.caixas.boxes().first().text,
             QStringLiteral("Atualizações disponíveis. Deseja baixá-las agora?"));
    QCOMPARE(p.servidor.pedidos(), QStringList{QStringLiteral("VERSAO.TXT")});
    QVERIFY(!p.janela->isVisible());
    QVERIFY(!p.janela->EmAndamento);
}

void tst_TfrmAtualizacao::primeiroInicio_data()
{
    ofereceEConfirma_data();
}

void tst_TfrmAtualizacao::primeiroInicio()
{
    QFETCH(QString, sufixo);
    Programa p(sufixo);
    // Removing the catalogue file means the start finds no catalogue; the test then expects
    // TfrmPrimeiroInicio.
    QVERIFY(QFile::remove(p.inst->banco()));
    GravaUrlSis(p.servidor.base(), p.inst->pasta());
    // A temporary folder gets the version file and a package with the new stamp; the screen is
    // pointed at it below.
    QTemporaryDir pendrive;
    const auto grava = [&](const QString &nome, const QByteArray &bytes) {
        QVERIFY(GravaArquivo(pendrive.filePath(nome), bytes));
    };
    grava(QStringLiteral("VERSAO.TXT"),
          VersaoTxt(QStringLiteral("X") + kCarimboNovo, platform::programVersion(), 1));
    grava(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboNovo, 1));

    // The screen says no catalogue is installed; the user picks a folder.
    bool viuTela = false;
    QTimer olho;
    // Polls every 50 ms for the first-start screen as the active modal widget. On first sight it
    // checks btnServidor, photographs the screen, replaces EscolhePasta so no folder dialog opens,
    // and clicks btnPasta. viuTela keeps it from acting twice.
    connect(&olho, &QTimer::timeout, this, [&] {
        auto *tela = qobject_cast<TfrmPrimeiroInicio *>(QApplication::activeModalWidget());
        if (!tela || viuTela)
            return;
        viuTela = true;
        QVERIFY(tela->btnServidor->isEnabled());
        foto(tela, QStringLiteral("primeiro-inicio") + sufixo);
        tela->EscolhePasta = [&pendrive] { return pendrive.path(); };
        tela->btnPasta->click();
    });
    // Started before cria, so it is already polling whenever the screen opens.
    olho.start(50);
    p.cria();
    TextosPintados textos(p.janela->lblStatus);
    QVERIFY(!BancoLocal() || !p.principal->BancoPronto);
    // Runs the check through the event loop after 10 ms instead of a direct call.
    p.principal->TimerAtu->start(10);
    QTRY_VERIFY_WITH_TIMEOUT(AplicacaoTerminada(), 30000);
    QVERIFY(viuTela);
    QCOMPARE(p.janela->UltimoResultado, ExecucaoAtualizacao::Resultado::Concluido);
    // Both connections are closed before CarimboDe reads the catalogue file.
    p.dm.BancoImg->close();
    p.dm.Banco->close();
    QCOMPARE(CarimboDe(p.inst->banco()), kCarimboNovo);
    QVERIFY(p.shell.calls().first().endsWith(QStringLiteral(" IDIOMA")));
    // No dictionary was installed before: the window spoke the user's
    // language all the same.
    const QHash<QString, QStringList> esperado{
        {QString(),
         {QStringLiteral("Atualização do sistema"), QStringLiteral("Sistema atualizado com sucesso")}},
        {QStringLiteral("_ING"),
         {QStringLiteral("System update"), QStringLiteral("System updated successfully")}},
        {QStringLiteral("_ESP"),
         {QStringLiteral("Actualización del sistema"), QStringLiteral("Sistema actualizado con éxito")}},
    };
    QCOMPARE(p.janela->windowTitle(), esperado.value(sufixo).first());
    // The last status text painted during the run.
    QCOMPARE(textos.textos.last(), esperado.value(sufixo).last());
}

void tst_TfrmAtualizacao::textosProprios_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("mensagem da tela") << "_ING"
                                      << "Falhou..."
                                      << "Failed...";
    QTest::newRow("português fica") << ""
                                    << "Falhou..."
                                    << "Falhou...";
    QTest::newRow("texto desconhecido fica") << "_ESP"
                                             << "Qualquer coisa"
                                             << "Qualquer coisa";
    // Values inside a known message survive translation: the URL and "1.5 s" stay as given.
    QTest::newRow("mensagem com valores")
        << "_ESP"
        << "O servidor parou de responder (1.5 s sem dados): http://h/DB.EXE"
        << "El servidor dejó de responder (1.5 s sin datos): http://h/DB.EXE";
    // "%2" inside the path is not treated as a placeholder, and the Portuguese "disco cheio" after
    // the path is kept as part of the value.
    QTest::newRow("valor com marcador") << "_ING"
                                        << "Não foi possível gravar /a b/%2: x: disco cheio"
                                        << "Could not write /a b/%2: x: disco cheio";
}

void tst_TfrmAtualizacao::textosProprios()
{
    QFETCH(QString, sufixo);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    // No catalogue, so no dictionary.
    QVERIFY(!JanelaPrincipal());
    SufixoIdioma() = sufixo;
    const QString traduzido = TraduzMensagemAtualizacao(TraduzAtualizacao(texto));
    // The suffix is cleared before QCOMPARE, which returns on failure, so a failing row does not
    // leave the suffix set for the next row.
    SufixoIdioma().clear();
    QCOMPARE(traduzido, esperado);
}

QTEST_MAIN(tst_TfrmAtualizacao)
#include "tst_tfrmatualizacao.moc"

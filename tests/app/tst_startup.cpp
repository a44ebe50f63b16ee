// Start-up of the main window on the fixture catalogue in each run mode:
// caption, database files, the internal-database panel, the timers, the
// language marks, the failures that end the start, and the home layout.

#include "app/EstadoInicio.h"
#include "app/Globais.h"
#include "app/HomePanel.h"
#include "app/LocalTable.h"
#include "app/MainFrame.h"
#include "app/RotinasArquivos.h"
#include "app/RotinasMensagens.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "platform/SystemInfo.h"
#include "support/DialogRecorder.h"
#include "support/TestDatabases.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using testsupport::DialogRecorder;

namespace {

// In internal-database mode this text is added to the window caption.
const QString kSufixoInterno = QStringLiteral(" (usando o banco de dados interno)");

// A program folder for one test, with its settings files and databases.
class Instalacao
{
public:
    // Points the global program folder, with its trailing slash, and the developer-marker lookup
    // at a fresh temporary folder. A test therefore runs in developer mode only when it writes
    // that marker itself.
    Instalacao()
    {
        PastaPrograma() = m_dir.path() + QLatin1Char('/');
        platform::SystemInfo::setDeveloperMarkerPath(m_dir.filePath(QStringLiteral("PQ-DESENV.TXT")));
    }
    // Gives the folder with the trailing slash, in the same form as PastaPrograma, so paths joined
    // by concatenation match.
    QString pasta() const { return m_dir.path() + QLatin1Char('/'); }
    QString arquivo(const QString &nome) const { return m_dir.filePath(nome); }
    // On failure, QVERIFY returns from this helper only; the calling test keeps running.
    void escreve(const QString &nome, const QByteArray &bytes) const
    {
        QFile f(arquivo(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Copies the fixture catalogue into <pasta>/<subpasta>; returns the
    // catalogue file.
    QString copiaBancos(const QString &subpasta) const
    {
        const QString destino = arquivo(subpasta);
        QDir().mkpath(destino);
        // Both databases are copied side by side, because start-up is expected to find IMG.FDB in
        // the same folder as the catalogue file.
        for (const char *nome : {"TELKA.FDB", "IMG.FDB"})
            QFile::copy(QDir(testsupport::fixtureDir()).filePath(QLatin1String(nome)),
                        QDir(destino).filePath(QLatin1String(nome)));
        return QDir(destino).filePath(QStringLiteral("TELKA.FDB"));
    }

private:
    QTemporaryDir m_dir;
};

// The window and its data module, ended in the right order.
struct Programa
{
    // dm is declared before janela, so it is built first and outlives the window.
    db::TDM dm;
    std::unique_ptr<TfrmPrincipal> janela;
    // Start-up runs while the window is being built, so tests read its results straight after
    // declaring a Programa.
    Programa() : janela(std::make_unique<TfrmPrincipal>(&dm)) {}
    ~Programa()
    {
        // The window goes first while the data module still exists; then both connections are
        // closed.
        janela.reset();
        dm.BancoImg->close();
        dm.Banco->close();
    }
    // Lets tests write p->member for the window's members.
    TfrmPrincipal *operator->() const { return janela.get(); }
};

// The version of the running test program, used to build the expected captions and version texts.
QString versaoPrograma()
{
    return VersaoArquivo(QCoreApplication::applicationFilePath());
}

} // namespace

class tst_Startup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void modoLocal();
    void modoLocalSemBanco();
    void modoInterno();
    void confSisDeUmaLinha();
    void maquinaDesenvolvimento();
    void modoVirtual_data();
    void modoVirtual();
    void idioma_data();
    void idioma();
    void falhaDeConexao_data();
    void falhaDeConexao();
    void discoCheio();
    void codigoVirtual();
    void telaMenorQueAJanela();
    void posicoesDoInicio();
    void historicoLimitado();
    void rodaDoMouseNaGrade();
    void fechamentoEnviaEstatisticas();
};

void tst_Startup::initTestCase()
{
    testsupport::initTestEngine();
}

void tst_Startup::init()
{
    // Forces 4 GiB of free disk space (4 << 30), so the disk check passes unless a test lowers it.
    platform::SystemInfo::setFreeDiskBytesOverride(qint64(4) << 30);
    // The hooks go back to their defaults, and the termination and closing-for-update flags are
    // cleared, so no test inherits another test's state.
    GanchosInicio() = StartupHooks();
    ReiniciaTerminoAplicacao();
    FechandoParaAtualizar() = false;
}

void tst_Startup::cleanup()
{
    // Removes the free-space override so later tests see the real value again.
    platform::SystemInfo::setFreeDiskBytesOverride(std::nullopt);
    GanchosInicio() = StartupHooks();
    ReiniciaTerminoAplicacao();
}

void tst_Startup::modoLocal()
{
    Instalacao inst;
    const QString banco = inst.copiaBancos(QStringLiteral("DB"));
    DialogRecorder caixas;
    QString versaoRegistrada;
    // The hook records the version text that start-up registers.
    GanchosInicio().registraVersao = [&](const QString &v) { versaoRegistrada = v; };

    Programa p;
    QCOMPARE(p->windowTitle(), QStringLiteral("Catálogo TELKA (v%1)").arg(versaoPrograma()));
    QVERIFY(BancoLocal());
    QVERIFY(p->Inicio->pnlBase->isHidden());
    QVERIFY(!p->Moldura->EditarLabel->isVisible());
    QVERIFY(p->TimerAtu->isActive());
    // With a database present, the update timer runs every 30 s; without one it runs every 1 s
    // (see modoLocalSemBanco).
    QCOMPARE(p->TimerAtu->interval(), 30000);
    QVERIFY(p->TimerBanco->isActive());
    QCOMPARE(p.dm.Banco->databaseName(), banco);
    QCOMPARE(p.dm.BancoImg->databaseName(), inst.arquivo(QStringLiteral("DB/IMG.FDB")));

    // BancoPronto becomes true later, through the event loop, so the test polls for it.
    QTRY_VERIFY(p->BancoPronto);
    QVERIFY(p.dm.Banco->isConnected());
    QVERIFY(p.dm.BancoImg->isConnected());
    QVERIFY(!p->Moldura->imgLogo->pixmap().isNull());
    // The parameter text is compared with CR LF turned into LF, because QPlainTextEdit returns
    // line breaks as LF.
    QCOMPARE(p->Moldura->mTraduz->toPlainText(), p.dm.tParam->fieldByName(QStringLiteral("TRADUCAO"))
                                                     .asString()
                                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const int numero = p.dm.tParam->fieldByName(QStringLiteral("VERSAO_NUMERO")).asInteger();
    // The registered text is the program version, a dash, and VERSAO_NUMERO from the parameter
    // table.
    QCOMPARE(versaoRegistrada, versaoPrograma() + QLatin1Char('-') + QString::number(numero));
    QCOMPARE(LerArquivoTexto(inst.arquivo(QStringLiteral("Version.txt")), -1), versaoRegistrada);

    // Only the home page has a tab.
    QTabWidget *paginas = p->Moldura->pagPrincipal;
    // Each page keeps its tab visible only if it is the home page.
    for (int i = 0; i < paginas->count(); ++i)
        QCOMPARE(paginas->isTabVisible(i), paginas->widget(i) == p->Moldura->tabInicio);

    p->show();
    // Showing the window starts the exit timer; the network update check stays off in local mode.
    QVERIFY(p->TimerSair->isActive());
    QVERIFY(!p->TimerAtuRede->isActive());
    QVERIFY(caixas.boxes().isEmpty());
}

void tst_Startup::modoLocalSemBanco()
{
    Instalacao inst;
    DialogRecorder caixas;
    Programa p;
    // With no database files, no open is scheduled, and the update timer runs every second.
    QVERIFY(!p->TimerBanco->isActive());
    QVERIFY(p->TimerAtu->isActive());
    QCOMPARE(p->TimerAtu->interval(), 1000);
    // Start-up writes the date from ten days before, in dd/MM/yyyy form, to update.dll in the
    // program folder.
    QCOMPARE(LerArquivoTexto(inst.arquivo(QStringLiteral("update.dll")), -1),
             QDate::currentDate().addDays(-10).toString(QStringLiteral("dd/MM/yyyy")));
    // A short wait lets queued start-up work run. A missing database must still show no message
    // and must not end the program.
    QTest::qWait(50);
    QVERIFY(!p->BancoPronto);
    QVERIFY(!p.dm.Banco->isConnected());
    QVERIFY(caixas.boxes().isEmpty());
    QVERIFY(!AplicacaoTerminada());
}

void tst_Startup::modoInterno()
{
    Instalacao inst;
    const QString banco = inst.copiaBancos(QStringLiteral("rede"));
    // The three conf.sis lines are the local catalogue path, the network catalogue path and the
    // network program path.
    inst.escreve(QStringLiteral("conf.sis"),
                 banco.toUtf8() + "\r\n//servidor/cat/DB/TELKA.FDB\r\n//servidor/cat/telka.EXE\r\n");
    Programa p;
    QCOMPARE(p->windowTitle(), QStringLiteral("Catálogo TELKA (v%1)").arg(versaoPrograma()) + kSufixoInterno);
    QVERIFY(!BancoLocal());
    QCOMPARE(CaminhoBancoRede(), QStringLiteral("//servidor/cat/DB/TELKA.FDB"));
    // The program path keeps the folder from the third line, and its file name becomes
    // Catalogo.exe.
    QCOMPARE(CaminhoProgramaRede(), QStringLiteral("//servidor/cat/Catalogo.exe"));
    QCOMPARE(p.dm.Banco->databaseName(), banco);
    QCOMPARE(p.dm.BancoImg->databaseName(), inst.arquivo(QStringLiteral("rede/IMG.FDB")));
    // In this mode the internal-database panel is shown and the local update timer stays off.
    QVERIFY(!p->Inicio->pnlBase->isHidden());
    QVERIFY(!p->TimerAtu->isActive());
    QTRY_VERIFY(p->BancoPronto);
    p->show();
    // The network update check starts only once the window is shown.
    QVERIFY(p->TimerAtuRede->isActive());
    QVERIFY(p->TimerSair->isActive());

    // "Editar Tooltip" on every label, also one a view adds after start-up;
    // never on the internal-database panel's own labels.
    auto *posterior = new QLabel(QStringLiteral("Aplicação"), p->Moldura->pagPrincipal->widget(0));
    posterior->setObjectName(QStringLiteral("lblPosterior"));
    posterior->show();
    QMenu *menu = p->Moldura->PopupLabels;
    for (QLabel *rotulo : {posterior, p->Moldura->lblCapturar}) {
        menu->hide();
        QContextMenuEvent pedido(QContextMenuEvent::Mouse, QPoint(1, 1), rotulo->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(rotulo, &pedido);
        QTRY_VERIFY(menu->isVisible());
        // The menu records, in its "rotulo" property, the label it was opened for.
        QCOMPARE(menu->property("rotulo").value<QObject *>(), rotulo);
        QVERIFY(menu->actions().contains(p->Moldura->EditarLabel));
    }
    menu->hide();
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
    // The internal-database panel's own label must not open the menu.
    QApplication::sendEvent(p->Inicio->lblBase, &pedido);
    QVERIFY(!menu->isVisible());
}

void tst_Startup::confSisDeUmaLinha()
{
    Instalacao inst;
    const QString banco = inst.copiaBancos(QStringLiteral("rede"));
    inst.escreve(QStringLiteral("conf.sis"), banco.toUtf8());
    Programa p;
    // A one-line conf.sis still opens the catalogue it names, but it gives no network paths.
    QVERIFY(CaminhoBancoRede().isEmpty());
    QVERIFY(CaminhoProgramaRede().isEmpty());
    // The network check found no program to compare with and stopped.
    QVERIFY(!p->TimerAtuRede->isActive());
    QTRY_VERIFY(p->BancoPronto);
}

void tst_Startup::maquinaDesenvolvimento()
{
    Instalacao inst;
    const QString banco = inst.copiaBancos(QStringLiteral("DB"));
    // An empty marker file is enough to switch to developer mode.
    inst.escreve(QStringLiteral("PQ-DESENV.TXT"), "");
    Programa p;
    QVERIFY(!BancoLocal());
    // Developer mode is not local mode, yet the caption gets no internal-database suffix.
    QVERIFY(!p->windowTitle().endsWith(kSufixoInterno));
    QCOMPARE(p.dm.Banco->databaseName(), banco);
    QVERIFY(!p->Inicio->pnlBase->isHidden());
    QVERIFY(!p->TimerAtu->isActive());
    QTRY_VERIFY(p->BancoPronto);
}

void tst_Startup::modoVirtual_data()
{
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<bool>("marcado");
    // The box is ticked only when the first line is exactly "1". Later lines are ignored, and " 1
    // " with blanks does not count.
    QTest::newRow("1 e segunda linha") << QByteArray("1\r\n2") << true;
    QTest::newRow("1") << QByteArray("1\r\n") << true;
    QTest::newRow("com espacos") << QByteArray(" 1 ") << false;
    QTest::newRow("0") << QByteArray("0") << false;
}

void tst_Startup::modoVirtual()
{
    QFETCH(QByteArray, param);
    QFETCH(bool, marcado);
    Instalacao inst;
    inst.copiaBancos(QStringLiteral("DB"));
    inst.escreve(QStringLiteral("Param.sis"), param);
    Programa p;
    QCOMPARE(p->Moldura->ckVirtual->isChecked(), marcado);
    // Ticking it at start-up writes nothing.
    QCOMPARE(LerArquivoTexto(inst.arquivo(QStringLiteral("Param.sis")), 0),
             QString::fromLatin1(param).split(QStringLiteral("\r\n")).first());
}

void tst_Startup::idioma_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("negrito");
    QTest::addColumn<QString>("mercado");
    QTest::addColumn<QString>("sufixo");
    // A null lang value means no lang.sis file is written. An empty label name means no label is
    // bold, and an empty market means none is set.
    QTest::newRow("portugues") << QByteArray() << "lblPor"
                               << "ABR"
                               << "";
    QTest::newRow("espanhol") << QByteArray("_ESP\r\n") << "lblEsp"
                              << "ALA"
                              << "_ESP";
    // English sets no market, while Portuguese and Spanish do.
    QTest::newRow("ingles") << QByteArray("_ING") << "lblIng"
                            << ""
                            << "_ING";
    // Letter case alone still names the columns; it marks no label and sets
    // no market.
    QTest::newRow("minusculas") << QByteArray("_esp") << ""
                                << ""
                                << "_esp";
    // A text that names no language columns would break every query: it
    // counts as Portuguese.
    QTest::newRow("lixo") << QByteArray("\x01\xff garbage") << "lblPor"
                          << "ABR"
                          << "";
}

void tst_Startup::idioma()
{
    QFETCH(QByteArray, lang);
    QFETCH(QString, negrito);
    QFETCH(QString, mercado);
    QFETCH(QString, sufixo);
    Instalacao inst;
    // isNull separates "write no file" from "write an empty file".
    if (!lang.isNull())
        inst.escreve(QStringLiteral("lang.sis"), lang);
    Programa p;
    for (QLabel *l : {p->Moldura->lblPor, p->Moldura->lblEsp, p->Moldura->lblIng})
        QCOMPARE(l->font().bold(), l->objectName() == negrito);
    QCOMPARE(p->FCondicoesMercado.mercado, mercado);
    QCOMPARE(SufixoIdioma(), sufixo);
}

void tst_Startup::falhaDeConexao_data()
{
    QTest::addColumn<QByteArray>("confSis");
    QTest::addColumn<QByteArray>("telka");
    // A relative path in conf.sis, joined to the program folder below, pointing at a file that
    // does not exist.
    QTest::newRow("arquivo inexistente") << QByteArray("nao-existe/TELKA.FDB") << QByteArray();
    // There is no conf.sis, so local mode opens DB/TELKA.FDB, which holds plain text.
    QTest::newRow("nao e banco") << QByteArray() << QByteArray("isto nao e um banco de dados");
    QTest::newRow("conf.sis vazio") << QByteArray("") << QByteArray();
}

void tst_Startup::falhaDeConexao()
{
    QFETCH(QByteArray, confSis);
    QFETCH(QByteArray, telka);
    Instalacao inst;
    // A non-empty conf.sis line is joined to the program folder; an empty one is written as it is.
    if (!confSis.isNull())
        inst.escreve(QStringLiteral("conf.sis"),
                     confSis.isEmpty() ? confSis : inst.pasta().toUtf8() + confSis);
    if (!telka.isNull()) {
        QDir().mkpath(inst.arquivo(QStringLiteral("DB")));
        inst.escreve(QStringLiteral("DB/TELKA.FDB"), telka);
    }
    DialogRecorder caixas;
    Programa p;
    // The failure arrives through the event loop, so the test polls until the program has ended.
    QTRY_VERIFY(AplicacaoTerminada());
    // Exactly one error box appears, with the error caption and the connection-error heading.
    QCOMPARE(caixas.boxes().size(), 1);
    const DialogRecorder::Box caixa = caixas.boxes().first();
    QCOMPARE(caixa.kind, platform::DialogKind::Error);
    QCOMPARE(caixa.caption, TituloErro());
    QVERIFY2(caixa.text.startsWith(QStringLiteral("Erro de conexão com o banco de dados.\r\n\r\n")),
             qPrintable(caixa.text));
    QVERIFY(caixa.text.size() > 40);
    QVERIFY(!p->BancoPronto);
}

void tst_Startup::discoCheio()
{
    Instalacao inst;
    inst.copiaBancos(QStringLiteral("DB"));
    // Only 9 MiB free (9 << 20), which the start-up check refuses.
    platform::SystemInfo::setFreeDiskBytesOverride(qint64(9) << 20);
    DialogRecorder caixas;
    Programa p;
    // The program has ended by the time the constructor returns, so no polling is needed.
    QVERIFY(AplicacaoTerminada());
    QCOMPARE(caixas.boxes().size(), 1);
    QVERIFY(caixas.boxes().first().text.startsWith(QStringLiteral("Não há espaço em disco suficiente")));
    // Neither start timer is left running after the refusal.
    QVERIFY(!p->TimerIni->isActive());
    QVERIFY(!p->TimerBanco->isActive());
}

void tst_Startup::codigoVirtual()
{
    Instalacao inst;
    inst.copiaBancos(QStringLiteral("DB"));
    DialogRecorder caixas;
    Programa p;
    QCheckBox *ck = p->Moldura->ckVirtual;
    const QString param = inst.arquivo(QStringLiteral("Param.sis"));

    // The recorder answers the next input prompt with this text.
    caixas.answerInput(QStringLiteral("errado"));
    ck->click();
    QVERIFY(!ck->isChecked());
    // A wrong code leaves the box unticked, writes "0" and shows no message.
    QCOMPARE(LerArquivoTexto(param, -1), QStringLiteral("0"));
    QCOMPARE(caixas.inputPrompts(), QStringList{QStringLiteral("Configurando: Informe o código")});
    QVERIFY(caixas.boxes().isEmpty());

    caixas.answerInput(QStringLiteral("kirmo42"));
    ck->click();
    QVERIFY(ck->isChecked());
    // The accepted code ticks the box, writes "1" and shows a single notice.
    QCOMPARE(LerArquivoTexto(param, -1), QStringLiteral("1"));
    QCOMPARE(caixas.boxes().size(), 1);
    QCOMPARE(caixas.boxes().first().text, QStringLiteral("Sistema configurado com êxito."));
    QCOMPARE(caixas.boxes().first().caption, QStringLiteral("Aviso"));

    // Unticking writes "0" again.
    ck->click();
    QCOMPARE(LerArquivoTexto(param, -1), QStringLiteral("0"));
}

void tst_Startup::telaMenorQueAJanela()
{
    Instalacao inst;
    Programa p;
    const QRect tela = p->screen()->geometry();
    // The window is made larger than its screen before the start timer fires.
    p->resize(tela.width() + 200, tela.height() + 100);
    p->show();
    p->TimerIni->start();
    // Once the single-shot start run has finished, the frame is 10 pixels narrower and 60 pixels
    // shorter than the screen.
    QTRY_VERIFY(!p->TimerIni->isActive());
    QCOMPARE(p->frameGeometry().width(), tela.width() - 10);
    QCOMPARE(p->frameGeometry().height(), tela.height() - 60);
    // pnlTudo fills the whole client area.
    QCOMPARE(p->pnlTudo->size(), p->size());
}

void tst_Startup::posicoesDoInicio()
{
    Instalacao inst;
    inst.copiaBancos(QStringLiteral("DB"));
    Programa p;
    p->show();
    QTRY_VERIFY(p->BancoPronto);
    HomePanel *h = p->Inicio;
    QWidget *inicio = h->pnlInicio;
    QCOMPARE(inicio->parentWidget(), p->pnlTudo);
    // The home panel ends right above the footer and has the footer's width.
    QCOMPARE(inicio->geometry().bottom() + 1, p->Moldura->pnlRodape->y());
    QCOMPARE(inicio->width(), p->Moldura->pnlRodape->width());
    // The search row is centred; integer halving allows one pixel of difference.
    QVERIFY(qAbs(h->pnlCentro->x() - (inicio->width() - h->pnlCentro->width()) / 2) <= 1);
    // The search border sits imgFav's width in from the centre panel's left edge, at the same top.
    QCOMPARE(h->pnlBorda->pos(), QPoint(h->pnlCentro->x() + h->imgFav->width(), h->pnlCentro->y()));
    // The search background starts 3 pixels after the border's right edge.
    QCOMPARE(h->pnlFundoBuscar->x(), h->pnlBorda->x() + h->pnlBorda->width() + 3);
    // The results grid sits 2 pixels below the border, and the empty-results panel 1 pixel below
    // it.
    QCOMPARE(h->gridBusca->pos(), QPoint(h->pnlBorda->x(), h->pnlBorda->geometry().bottom() + 2));
    QCOMPARE(h->pnlNada->pos(), QPoint(h->pnlBorda->x(), h->pnlBorda->geometry().bottom() + 1));
    // imgHist ends 5 pixels before the border, and imgFav ends exactly where imgHist starts.
    QCOMPARE(h->imgHist->geometry().right() + 1 + 5, h->pnlBorda->x());
    QCOMPARE(h->imgFav->geometry().right() + 1, h->imgHist->x());
    QCOMPARE(h->pnlBotoes->x(), h->pnlBorda->x());

    // The home buttons share the row evenly and do not overlap.
    QList<QWidget *> botoes;
    // Hidden buttons are left out, and at least three must be shown.
    for (QWidget *w : {h->pnlBuscaVeiculos, h->pnlBuscaImagens, h->pnlComparar, h->pnlImprimirCatalogo})
        if (!w->isHidden())
            botoes << w;
    QVERIFY(botoes.size() >= 3);
    for (int i = 1; i < botoes.size(); ++i)
        QVERIFY(botoes[i]->x() > botoes[i - 1]->geometry().right());
    QVERIFY(botoes.last()->geometry().right() < h->pnlBotoes->width());

    // Widening the window keeps the search row centred.
    p->resize(p->width() + 200, p->height());
    // The same centring check must still hold after the window is widened by 200 pixels.
    QVERIFY(qAbs(h->pnlCentro->x() - (inicio->width() - h->pnlCentro->width()) / 2) <= 1);
}

void tst_Startup::historicoLimitado()
{
    Instalacao inst;
    {
        LocalTable hist;
        hist.setFieldDefinitions(LocalTable::camposHistoricoFavoritos());
        hist.setFileName(inst.arquivo(QStringLiteral("tHist.txt")));
        hist.createDataSet();
        for (int i = 1; i <= 25; ++i) {
            hist.append();
            hist.setValue(QStringLiteral("TEXTO"), QStringLiteral("item %1").arg(i));
            hist.setValue(QStringLiteral("INFO2"), QStringLiteral("x"));
            hist.setValue(QStringLiteral("CHAVE"), i);
            hist.post();
        }
        hist.close();
    }
    Programa p;
    // Start-up keeps the first 19 of the 25 history rows, CHAVE 1 to 19, and puts the cursor on
    // the first one.
    QCOMPARE(p->tHist->recordCount(), 19);
    QCOMPARE(p->tHist->recNo(), 1);
    QCOMPARE(p->tHist->fieldByName(QStringLiteral("CHAVE")).asInteger(), 1);
    p->tHist->last();
    QCOMPARE(p->tHist->fieldByName(QStringLiteral("CHAVE")).asInteger(), 19);
    // The favourites table is opened even though no favourites file was written.
    QVERIFY(p->tFav->isActive());
}

void tst_Startup::rodaDoMouseNaGrade()
{
    Instalacao inst;
    Programa p;
    p->show();
    QTableView *grade = p->Inicio->gridBusca;
    QStandardItemModel modelo(60, 2);
    grade->setModel(&modelo);
    grade->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.janela.get()));
    QScrollBar *barra = grade->verticalScrollBar();
    QCOMPARE(barra->value(), 0);
    const QPoint centro = grade->viewport()->rect().center();
    QWheelEvent baixo(centro, grade->viewport()->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grade->viewport(), &baixo);
    // One wheel notch of 120 moves the bar by a single row, not by the several lines Qt scrolls by
    // default.
    QCOMPARE(barra->value(), 1);
    QWheelEvent cima(centro, grade->viewport()->mapToGlobal(centro), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grade->viewport(), &cima);
    QCOMPARE(barra->value(), 0);
    // The local model is detached before it goes out of scope, so the grid does not keep a
    // reference to it.
    grade->setModel(nullptr);
}

void tst_Startup::fechamentoEnviaEstatisticas()
{
    Instalacao inst;
    int envios = 0;
    GanchosInicio().enviaEstatisticas = [&](QWidget *) { ++envios; };
    Programa p;
    p->show();
    // close must be accepted, and the statistics hook must run exactly once.
    QVERIFY(p->close());
    QCOMPARE(envios, 1);
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"

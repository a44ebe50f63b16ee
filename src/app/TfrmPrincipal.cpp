/*
 * Builds the program's main window and runs its start-up. The constructor lays out the frame and
 * home panel, creates five timers, registers the window as the main one and runs FormCreate,
 * sending any exception to EncaminhaExcecao. FormCreate fixes language, locale, database paths and
 * the local history and favourite tables, and then starts either TimerAtu or TimerBanco.
 * TimerBancoTimer connects the databases, loads parameter pictures, texts and flags, then sets
 * BancoPronto and emits bancoPronto. Many steps go to optional hooks from GanchosInicio, each
 * skipped when unset.
 */
#include "TfrmPrincipal.h"

#include "AppEvents.h"
#include "Application.h"
#include "ArquivosConfiguracao.h"
#include "EstadoInicio.h"
#include "HomePanel.h"
#include "LocalTable.h"
#include "MainFrame.h"
#include "MenuRotulos.h"
#include "Rotinas.h"
#include "RotinasAmbiente.h"
#include "StartupHooks.h"
#include "TrataExcecao.h"
#include "Visual.h"
#include "db/TDM.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

// Base caption; FormCreate appends the file version and, with a system config, a note about the
// internal database.
const QString TfrmPrincipal::kTitulo = QStringLiteral("Catálogo TELKA");
// The text ckVirtualClick compares the typed code with before saving the virtual setting.
const QString TfrmPrincipal::kCodigoVirtual = QStringLiteral("kirmo42");

namespace {

// Client size of the window at design time (the panel pnlTudo fills it).
constexpr int kLarguraProjeto = 1084;
constexpr int kAlturaProjeto = 697;

// The timer is owned by dono and not started; umaVez makes it fire once.
QTimer *criaTimer(QObject *dono, const char *nome, int intervalo, bool umaVez)
{
    auto *t = new QTimer(dono);
    t->setObjectName(QLatin1String(nome));
    t->setInterval(intervalo);
    t->setSingleShot(umaVez);
    return t;
}

// A hook that tests false (unset) is skipped, so every optional start-up step can be absent.
template <typename F, typename... A> void chama(const F &gancho, A &&...args)
{
    if (gancho)
        gancho(std::forward<A>(args)...);
}

// Gives a null pixmap when the field is null or its bytes do not load as an image.
QPixmap imagemDoCampo(db::AbstractDataset *dados, const QString &campo)
{
    QPixmap pix;
    const db::Field f = dados->fieldByName(campo);
    if (!f.isNull())
        pix.loadFromData(f.asBytes());
    return pix;
}

} // namespace

TfrmPrincipal::TfrmPrincipal(db::TDM *dm, QWidget *parent) : QWidget(parent), DM(dm)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(kTitulo);
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    resize(kLarguraProjeto, kAlturaProjeto);
    // Centred on its screen at the design size; TimerIniTimer later shrinks it if the screen is
    // smaller.
    if (QScreen *tela = screen())
        move(tela->geometry().center() - rect().center());

    pnlTudo = visual::painel(this, "pnlTudo", Qt::white);
    pnlTudo->setGeometry(0, 0, kLarguraProjeto, kAlturaProjeto);
    Moldura = new MainFrame(pnlTudo);
    Moldura->Reposiciona();
    Inicio = new HomePanel(Moldura->tabInicio);
    Eventos = new AppEvents(this);

    // The 10 ms and 1 ms single-shot timers defer focus fixing and database connection until the
    // event loop runs, after construction and FormCreate.
    TimerIni = criaTimer(this, "TimerIni", 10, true);
    TimerBanco = criaTimer(this, "TimerBanco", 1, true);
    TimerSair = criaTimer(this, "TimerSair", 5000, false);
    TimerAtu = criaTimer(this, "TimerAtu", 30000, false);
    TimerAtuRede = criaTimer(this, "TimerAtuRede", 5000, false);
    connect(TimerIni, &QTimer::timeout, this, &TfrmPrincipal::TimerIniTimer);
    connect(TimerBanco, &QTimer::timeout, this, &TfrmPrincipal::TimerBancoTimer);
    connect(TimerSair, &QTimer::timeout, this, &TfrmPrincipal::TimerSairTimer);
    connect(TimerAtuRede, &QTimer::timeout, this, &TfrmPrincipal::TimerAtuRedeTimer);
    connect(Moldura->ckVirtual, &QCheckBox::clicked, this, &TfrmPrincipal::ckVirtualClick);

    // Registered before FormCreate so code reached from it and from the hooks finds this window
    // through JanelaPrincipal().
    RegistraJanelaPrincipal(this);
    // A failure while creating the window is reported like any handler's,
    // and the window stays as far as it got.
    try {
        FormCreate();
    } catch (...) {
        EncaminhaExcecao(this, std::current_exception());
    }
    // Runs even when FormCreate threw or returned early.
    chama(GanchosInicio().janelaCriada, this);
}

TfrmPrincipal::~TfrmPrincipal()
{
    // The registration is cleared only while it still points here, so a later main window stays
    // registered.
    if (JanelaPrincipal() == this)
        RegistraJanelaPrincipal(nullptr);
}

void TfrmPrincipal::FormCreate()
{
    StartupHooks &ganchos = GanchosInicio();

    // 1-2: design texts and layout preparation.
    FTextoPadraoBusca = Inicio->edtBusca->text();
    // Reset so TimerBancoTimer appends the language suffix to the picture fields once.
    ImagensVinculadas() = false;
    Reiniciando = false;
    Inicio->pnlBotoes->lower();
    Moldura->pnlJvImages->move(-1000, Moldura->pnlJvImages->y());

    // 3: the one error handler.
    BancoLocal() = false;
    // BancoLocal starts false; only the no-config branch of step 20 sets it true.
    InstalaManipuladorExcecao(&TrataExcecao);

    // 4: fixed formats whatever the system's settings: "." thousands, ","
    // decimals; dates and times use the fixed format strings of the routines.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // 6: flags, the badge's offset, favourite hints.
    BancoPronto = false;
    AtualizandoAqui = false;
    FCarregandoVirtual = false;
    FHintAdicionarFavorito = QStringLiteral("Adicionar este item aos favoritos");
    FHintRemoverFavorito = QStringLiteral("Remover este item dos favoritos");

    // 7: language and market.
    selecionaIdioma();

    // 8: version in the caption.
    setWindowTitle(windowTitle() + QStringLiteral(" (v") +
                   VersaoArquivo(QCoreApplication::applicationFilePath()) + QLatin1Char(')'));

    // 9-10: environment.
    if (!EspacoEmDisco()) {
        // Without disk space the program ends and the rest of start-up is skipped.
        TerminaAplicacao();
        return;
    }
    if (ModoCompatibilidade())
        MostraAviso(
            Traduz(QStringLiteral("O sistema parece estar sendo executado em modo de compatibilidade. "
                                  "Por favor, desative essa opção nas propriedades do atalho do "
                                  "programa.")),
            Traduz(QStringLiteral("Atenção")));

    // 11-15.
    escondePaginasFixas();
    FContadorAbas = 1;
    if (ParamSisVirtual()) {
        // The flag makes ckVirtualClick do nothing, so checking the box from saved parameters asks
        // for no code.
        FCarregandoVirtual = true;
        Moldura->ckVirtual->setChecked(true);
        FCarregandoVirtual = false;
    }
    TimerIni->start();

    // 14, 16: the views remember their design sizes and colours.
    chama(ganchos.preparaVistas, this);

    // 17-18: tooltip pop-up on labels; market markers and fixed keys.
    preparaRotulos();
    // Needs FCondicoesMercado, so it must follow selecionaIdioma.
    db::ReescreveConsultas(this, FCondicoesMercado);

    // 19.
    Moldura->pagPrincipal->raise();
    Moldura->pnlLinha->raise();

    // 20: where the databases are.
    const ConfSis conf = LerConfSis();
    // With a system config the four paths come from it. Without one, the main database is
    // DB/TELKA.FDB in the program folder, the image path is derived from it by SubstituiTexto,
    // both network paths are empty and the database counts as local.
    if (conf.existe) {
        setWindowTitle(windowTitle() + QStringLiteral(" (usando o banco de dados interno)"));
        CaminhoBanco = conf.bancoDados;
        CaminhoBancoImg = conf.bancoImagens();
        CaminhoBancoRede() = conf.caminhoBancoRede;
        CaminhoProgramaRede() = conf.caminhoProgramaRede;
    } else {
        CaminhoBanco = PastaPrograma() + QStringLiteral("DB/TELKA.FDB");
        CaminhoBancoImg =
            SubstituiTexto(CaminhoBanco, QStringLiteral("TELKA.FDB"), QStringLiteral("IMG.FDB"));
        CaminhoBancoRede().clear();
        CaminhoProgramaRede().clear();
        BancoLocal() = true;
    }

    // 21: maintenance lock at start.
    if (ganchos.checaManutencao && ganchos.checaManutencao(true)) {
        TerminaAplicacao();
        return;
    }

    // 22-24.
    chama(ganchos.criaAtualizacao, this);
    posicionaInicio();
    // Called once now; FormShow starts the repeating timer later.
    TimerAtuRedeTimer();

    // 25: the local-table store must work before history and databases.
    if (!ChecaMidas(true)) {
        MostraErro(Traduz(QStringLiteral("Erro Midas.dll. Avise o fornecedor do software")),
                   QStringLiteral("Erro"));
        return;
    }

    // 26: database names; connect now, or first fetch a database.
    if (!FechandoParaAtualizar()) {
        DM->Banco->setDatabaseName(CaminhoBanco);
        DM->BancoImg->setDatabaseName(CaminhoBancoImg);
        // A local database whose file is missing: a date ten days before today (dd/MM/yyyy) is
        // written to update.dll, and TimerAtu fires after 1 s instead of 30 s. TimerBanco is not
        // started, so there is no connection yet.
        if (BancoLocal() && !QFile::exists(CaminhoBanco)) {
            GravarArquivoTexto(QDate::currentDate().addDays(-10).toString(QStringLiteral("dd/MM/yyyy")),
                               ArquivoEstado(QStringLiteral("update.dll")));
            TimerAtu->setInterval(1000);
            TimerAtu->start();
        } else {
            if (BancoLocal())
                TimerAtu->start();
            TimerBanco->start();
        }
    }

    // 27-28: developer machine; the internal-database panel.
    if (MaquinaDesenvolvimento()) {
        BancoLocal() = false;
        TimerAtu->stop();
    }
    Inicio->pnlBase->setVisible(!BancoLocal());
    Moldura->EditarLabel->setVisible(!BancoLocal());

    // 30: history and favourites.
    if (!abreHistoricoFavoritos())
        return;

    // 29, 31-32: comparison boxes, search grid columns, part view spacers.
    chama(ganchos.ajustaBusca, this);
}

void TfrmPrincipal::selecionaIdioma()
{
    SufixoIdioma() = LerLangSis();
    // The suffix names language columns: a text that names none (a damaged
    // lang.sis) would make every query fail, so it counts as Portuguese.
    // Letter case alone still selects the columns, as the database ignores it.
    const QString sufixo = SufixoIdioma().toUpper();
    // Example: "_esp" passes the upper-case check and is kept as it is, but the case-sensitive
    // comparisons below then match no label, so none is bolded. A text like "xyz" is cleared and
    // the Portuguese label is bolded.
    if (sufixo != QLatin1String("_ESP") && sufixo != QLatin1String("_ING"))
        SufixoIdioma().clear();
    QLabel *marcado = nullptr;
    if (SufixoIdioma().isEmpty())
        marcado = Moldura->lblPor;
    else if (SufixoIdioma() == QStringLiteral("_ESP"))
        marcado = Moldura->lblEsp;
    else if (SufixoIdioma() == QStringLiteral("_ING"))
        marcado = Moldura->lblIng;
    // While the window is not shown the language handlers only mark their label.
    if (marcado) {
        QFont negrito = marcado->font();
        negrito.setBold(true);
        marcado->setFont(negrito);
    }
    FCondicoesMercado = db::CondicoesDoMercado(SufixoIdioma());
}

void TfrmPrincipal::escondePaginasFixas()
{
    QTabWidget *paginas = Moldura->pagPrincipal;
    // kPaginasFixas ends with a null pointer; names with no tab page (indexOf returns −1) are
    // skipped.
    for (const char *const *nome = MainFrame::kPaginasFixas; *nome; ++nome) {
        QWidget *pagina = paginas->findChild<QWidget *>(QLatin1String(*nome));
        const int indice = paginas->indexOf(pagina);
        if (indice < 0)
            continue;
        pagina->hide();
        paginas->setTabVisible(indice, false);
    }
    paginas->setCurrentWidget(Moldura->tabInicio);
}

void TfrmPrincipal::preparaRotulos()
{
    // Skipped when a direct child named MenuRotulos already exists.
    if (!findChild<MenuRotulos *>(QStringLiteral("MenuRotulos"), Qt::FindDirectChildrenOnly))
        new MenuRotulos(this, Moldura->PopupLabels, {Inicio->lblBase, Inicio->lblGerarTraducao});
}

void TfrmPrincipal::posicionaInicio()
{
    QWidget *inicio = Inicio->pnlInicio;
    // Moves the home panel from its tab onto pnlTudo; FormResize checks this parent to know the
    // move has happened.
    inicio->setParent(pnlTudo);
    ancoraInicio();
    inicio->show();
    inicio->raise();
}

void TfrmPrincipal::ancoraInicio()
{
    // Over the page area, following the footer's width and top.
    const int alturaAba = Moldura->pagPrincipal->tabBar()->sizeHint().height();
    // Example: pagPrincipal at y 40 with a 24-pixel tab bar gives a top of 67; a footer at y 650
    // leaves a height of 583.
    const int topo = Moldura->pagPrincipal->y() + alturaAba + 3;
    Inicio->pnlInicio->setGeometry(Moldura->pnlRodape->x(), topo, Moldura->pnlRodape->width(),
                                   Moldura->pnlRodape->y() - topo);
}

bool TfrmPrincipal::abreHistoricoFavoritos()
{
    // Temporary files of settings saves killed before their rename; a
    // save in progress in another copy is never that old.
    for (const char *nome : {"lang.sis", "Param.sis", "url.sis", "Version.txt", "Info.dll", "update.dll"})
        LimpaTemporariosOrfaos(ArquivoEstado(QString::fromLatin1(nome)), 600);
    tHist = new LocalTable(this);
    tHist->setObjectName(QStringLiteral("tHist"));
    tFav = new LocalTable(this);
    tFav->setObjectName(QStringLiteral("tFav"));
    for (LocalTable *t : {tHist, tFav}) {
        t->setFieldDefinitions(LocalTable::camposHistoricoFavoritos());
        t->setRequiredFields(LocalTable::camposObrigatoriosHistoricoFavoritos());
    }
    tHist->setFileName(ArquivoEstado(QStringLiteral("tHist.txt")));
    if (!AbreOuCriaArquivoDados(tHist))
        return false;
    tHist->last();
    // Records are removed from the end until fewer than 20 remain: 23 records leave 19.
    while (tHist->recordCount() >= 20)
        tHist->remove();
    tHist->first();
    tFav->setFileName(ArquivoEstado(QStringLiteral("tFav.txt")));
    // Reached only when tHist opened; either failure makes FormCreate skip its last step.
    if (!AbreOuCriaArquivoDados(tFav))
        return false;
    tFav->first();
    return true;
}

void TfrmPrincipal::TimerIniTimer()
{
    TimerIni->stop();
    // At 10 ms the window may not be shown yet, and then focus is left alone.
    if (isVisible() && isEnabled() && Inicio->edtBusca->isVisible() && Inicio->edtBusca->isEnabled())
        Inicio->edtBusca->setFocus();
    if (TemBarraRolagem(this))
        pnlTudo->move(pnlTudo->x() - 3, pnlTudo->y() - 5);
    QScreen *tela = screen();
    if (!tela)
        return;
    const QRect area = tela->geometry();
    const QRect moldura = frameGeometry();
    // Frame minus client size gives the borders. Example: a 1024-wide screen and an 1100-wide
    // frame over 1084 client pixels (border 16) gives a client width of 1024 − 10 − 16 = 998; the
    // height keeps 60 pixels free instead.
    const int bordaX = moldura.width() - width();
    const int bordaY = moldura.height() - height();
    if (area.width() < moldura.width())
        resize(area.width() - 10 - bordaX, height());
    if (area.height() < moldura.height())
        resize(width(), area.height() - 60 - bordaY);
    // A window that was wider or taller than the screen comes back onto it.
    if (frameGeometry() != moldura && !area.contains(frameGeometry()))
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

bool TfrmPrincipal::conectaBancos()
{
    // Database and standard exceptions are shown with their message and end the program; other
    // types propagate to the caller.
    try {
        ConfiguraMotorBanco();
        DM->Banco->setConnected(true);
        DM->BancoImg->setConnected(true);
        return true;
    } catch (const db::DatabaseError &e) {
        MostraErro(Traduz(QStringLiteral("Erro de conexão com o banco de dados.")) +
                       QStringLiteral("\r\n\r\n") + e.message(),
                   QStringLiteral("Erro"));
    } catch (const std::exception &e) {
        MostraErro(Traduz(QStringLiteral("Erro de conexão com o banco de dados.")) +
                       QStringLiteral("\r\n\r\n") + QString::fromUtf8(e.what()),
                   QStringLiteral("Erro"));
    }
    TerminaAplicacao();
    return false;
}

void TfrmPrincipal::TimerBancoTimer()
{
    TimerBanco->stop();
    StartupHooks &ganchos = GanchosInicio();
    // The Firebird settings are adjusted before any connection is tried.
    AjustaFireBirdConf(true);
    if (!conectaBancos())
        return;

    // 4: the parameter pictures read the language's columns.
    if (!ImagensVinculadas()) {
        // Example: a field "LOGO" becomes "LOGO_ESP" for Spanish; Portuguese adds nothing.
        for (QLabel *img :
             {Moldura->imgParamFundo, Moldura->imgParamLogo, Moldura->imgParamTec, Moldura->imgDBBtnLink})
            img->setProperty("dataField", img->property("dataField").toString() + SufixoIdioma());
        ImagensVinculadas() = true;
    }
    if (!DM->tParam->isActive())
        DM->tParam->open();
    carregaImagens();
    // Lets the new pictures paint before the slower steps below.
    QCoreApplication::processEvents();

    // 7: dictionary and the English switch.
    Moldura->mTraduz->setPlainText(DM->tParam->fieldByName(QStringLiteral("TRADUCAO")).asString());
    // Only the exact text "SIM" shows the English switch and its divider.
    const bool ingles = DM->tParam->fieldByName(QStringLiteral("INGLES")).asString() == QStringLiteral("SIM");
    Moldura->lblDiv2->setVisible(ingles);
    Moldura->lblIng->setVisible(ingles);

    // 8-11: translation pass, menu, bulletins, click statistics.
    chama(ganchos.traduzTela, this);
    Moldura->AjustaMenu();
    chama(ganchos.carregaInformativos, this);
    chama(ganchos.abreClicks, this);

    // 12: the version is reported once per program and database version.
    registraVersao();

    // 13-15.
    const bool imprime =
        DM->tParam->fieldByName(QStringLiteral("PRINT_CAT_SIMP")).asString() == QStringLiteral("SIM");
    Inicio->pnlImprimirCatalogo->setVisible(imprime);
    Inicio->btnImprimirCatalogo->setVisible(imprime);
    // The panel is refitted after the print controls change visibility.
    pnlInicioResize();
    // Set only after every step succeeded; a failed connection never reaches here.
    BancoPronto = true;
    emit bancoPronto();
}

void TfrmPrincipal::carregaImagens()
{
    db::AbstractDataset *param = DM->tParam;
    const auto campo = [](QLabel *img) { return img->property("dataField").toString(); };
    // The unscaled background is kept for pnlInicioResize; a null picture leaves any earlier one
    // in place.
    const QPixmap fundo = imagemDoCampo(param, campo(Moldura->imgParamFundo));
    Moldura->imgParamFundo->setPixmap(fundo);
    if (!fundo.isNull())
        Inicio->imgFundo->setProperty("imagemOriginal", fundo);

    const QPixmap logo = imagemDoCampo(param, campo(Moldura->imgParamLogo));
    Moldura->imgParamLogo->setPixmap(logo);
    const QSize caixaLogo = Moldura->imgLogo->size();
    // Fitted to imgLogo keeping its aspect; imgLogoX gets the same picture, which TelaFinaliza
    // copies onto the closing strip.
    const QPixmap logoAjustado =
        logo.isNull() ? logo : logo.scaled(caixaLogo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Moldura->imgLogo->setPixmap(logoAjustado);
    Moldura->imgLogoX->setPixmap(logoAjustado);

    const QPixmap tec = imagemDoCampo(param, campo(Moldura->imgParamTec));
    Moldura->imgParamTec->setPixmap(tec);
    Inicio->imgTec->setPixmap(tec);
    // LOGO_QV is read without the language suffix.
    Inicio->imgQV->setPixmap(imagemDoCampo(param, QStringLiteral("LOGO_QV")));

    const QPixmap botao = imagemDoCampo(param, campo(Moldura->imgDBBtnLink));
    Moldura->imgDBBtnLink->setPixmap(botao);
    // The button is only shown here, never hidden.
    if (!botao.isNull()) {
        Inicio->imgBtn->setPixmap(botao);
        Inicio->imgBtn->show();
    }
    for (QWidget *w : {static_cast<QWidget *>(Moldura->imgLogo), static_cast<QWidget *>(Inicio->imgTec),
                       static_cast<QWidget *>(Inicio->imgQV)})
        w->update();
}

void TfrmPrincipal::registraVersao()
{
    const QString versao = VersaoArquivo(QCoreApplication::applicationFilePath());
    const int numero = DM->tParam->fieldByName(QStringLiteral("VERSAO_NUMERO")).asInteger();
    // Nothing is sent when Version.txt exists. Otherwise the hook gets "<version>-<number>", for
    // example "…-57" for VERSAO_NUMERO 57, and the file is then written.
    if (ExisteVersionTxt())
        return;
    chama(GanchosInicio().registraVersao, versao + QLatin1Char('-') + QString::number(numero));
    GravaVersionTxt(versao, numero);
}

void TfrmPrincipal::pnlInicioResize()
{
    Inicio->pnlInicioResize();
    // Scaled from the kept original each time, so repeated resizes do not lose quality.
    const QPixmap fundo = Inicio->imgFundo->property("imagemOriginal").value<QPixmap>();
    if (!fundo.isNull())
        Inicio->imgFundo->setPixmap(
            visual::cobre(fundo, Inicio->pnlInicio->width(), Inicio->pnlInicio->height()));
}

void TfrmPrincipal::FormShow()
{
    // The network-update timer runs only for a non-local database; TimerSair checks the
    // maintenance lock every 5 s.
    if (!BancoLocal())
        TimerAtuRede->start();
    TimerSair->start();
    if (isEnabled() && Inicio->edtBusca->isEnabled())
        Inicio->edtBusca->setFocus();
}

void TfrmPrincipal::FormResize()
{
    pnlTudo->resize(width(), height());
    Moldura->Reposiciona();
    // Before posicionaInicio the home panel still sits in its tab and is not anchored.
    if (Inicio->pnlInicio->parentWidget() == pnlTudo) {
        ancoraInicio();
        pnlInicioResize();
    }
    chama(GanchosInicio().ajustaGrades, this);
}

void TfrmPrincipal::FormClose()
{
    chama(GanchosInicio().enviaEstatisticas, this);
}

void TfrmPrincipal::TimerSairTimer()
{
    StartupHooks &ganchos = GanchosInicio();
    // A lock found while running only stops this check; nothing else is done here.
    if (ganchos.checaManutencao && ganchos.checaManutencao(false))
        TimerSair->stop();
}

void TfrmPrincipal::TimerAtuRedeTimer()
{
    StartupHooks &ganchos = GanchosInicio();
    // A hook replaces the default, which just stops the timer when there is no network program
    // path.
    if (ganchos.timerAtuRede) {
        ganchos.timerAtuRede(this);
        return;
    }
    // Without a network program there is nothing to compare with.
    if (CaminhoProgramaRede().isEmpty())
        TimerAtuRede->stop();
}

void TfrmPrincipal::ckVirtualClick()
{
    if (FCarregandoVirtual)
        return;
    QCheckBox *ck = Moldura->ckVirtual;
    // Unchecking saves the setting off without asking for a code.
    if (!ck->isChecked()) {
        GravaParamSis(false);
        return;
    }
    QString codigo;
    platform::inputBox(Traduz(QStringLiteral("Configurando")), Traduz(QStringLiteral("Informe o código")),
                       codigo);
    // A different or empty code unchecks the box and calls the handler again, which then takes the
    // unchecked branch and saves off.
    if (codigo == kCodigoVirtual) {
        GravaParamSis(true);
        MostraInformacao(Traduz(QStringLiteral("Sistema configurado com êxito.")), QStringLiteral("Aviso"));
    } else {
        ck->setChecked(false);
        ckVirtualClick();
    }
}

void TfrmPrincipal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs on the first show only; later shows just run the base handler.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TfrmPrincipal::closeEvent(QCloseEvent *event)
{
    // FormClose runs once even if several close events arrive, and the close is always accepted.
    if (!m_fechando) {
        m_fechando = true;
        FormClose();
    }
    event->accept();
}

void TfrmPrincipal::resizeEvent(QResizeEvent *event)
{
    // Runs on every resize, including ones TimerIniTimer makes.
    QWidget::resizeEvent(event);
    FormResize();
}

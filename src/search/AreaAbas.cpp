/*
 * Manages the main page control: it finds or creates the fixed pages, opens at most one tab per
 * product kind and key, fills and captions those tabs, hides closed tabs instead of deleting them,
 * and handles the workspace's Esc and Ctrl shortcuts. Opening a product runs one of the header
 * queries with :CHAVE, fills the tab through the kind's Vista callback or a default, closes the
 * query and shows the tab. Showing a page ends in pagPrincipalChange, which records the current
 * page, moves the single close button, runs the view's show hook and emits paginaMudou.
 * FMudandoPagina marks a page change in progress and is cleared there.
 */
#include "AreaAbas.h"

#include "ConsultaBusca.h"
#include "EstiloAbas.h"
#include "TComponenteTabSheet.h"
#include "TFabricanteTabSheet.h"
#include "TPecaTabSheet.h"
#include "TReparoTabSheet.h"
#include "TSubGrupoTabSheet.h"
#include "TVeiculoTabSheet.h"
#include "app/MainFrame.h"

#include "app/RotinasMensagens.h"
#include "app/RotinasTexto.h"
#include "content/Estatisticas.h"
#include "db/ConsultasPrincipal.h"
#include "db/Dataset.h"
#include "db/QueryTemplates.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Builds an unopened dataset on the program's database with dono as its owner; the object name
// lets it be found by name later.
db::Dataset *consulta(QObject *dono, db::TDM *dm, const QString &nome, const QString &sql)
{
    auto *ds = new db::Dataset(dm->Banco, dono);
    ds->setObjectName(nome);
    ds->setSelectSql(sql);
    return ds;
}

db::Dataset *consultaProjeto(QObject *dono, db::TDM *dm, const char *nome)
{
    const QString n = QString::fromLatin1(nome);
    // The literal design key becomes :CHAVE now; the start-up's own pass
    // finds nothing left to replace.
    return consulta(dono, dm, n, db::SubstituiChavesFixas(n, db::ConsultaProjeto(n)));
}

} // namespace

AreaAbas::AreaAbas(QTabWidget *paginas, db::TDM *dm, Estatisticas *estatisticas, QObject *parent)
    : QObject(parent), pagPrincipal(paginas), m_dm(dm), m_estatisticas(estatisticas)
{
    setObjectName(QStringLiteral("AreaAbas"));
    // Each field pointer is paired by position with MainFrame::kPaginas; the static_assert only
    // checks that the counts match, so both lists must stay in the same order.
    QWidget **campos[] = {&tabInicio,   &tabAUX,    &tabFotos,      &tabPesqVeiculos, &tabComparar,
                          &tabPeca,     &tabReparo, &tabComponente, &tabVeiculo,      &tabFabricante,
                          &tabSubGrupo, &tabInfo,   &tabSobre,      &tabAjuda,        &tabTraduz};
    static_assert(std::size(MainFrame::kPaginas) == std::size(campos));
    for (size_t i = 0; i < std::size(campos); ++i)
        *campos[i] = pagina(MainFrame::kPaginas[i].nome, QString::fromUtf8(MainFrame::kPaginas[i].titulo));

    // Template pages carry the colour of their search kind in the corAba property; criaAba copies
    // it to each new tab of that kind and CorAba reads it back.
    const QList<QPair<QWidget *, int>> cores{{tabPeca, OrdemPeca},
                                             {tabReparo, OrdemReparo},
                                             {tabComponente, OrdemComponente},
                                             {tabVeiculo, OrdemVeiculo},
                                             {tabFabricante, OrdemFabricante}};
    for (const auto &[modelo, ordem] : cores)
        modelo->setProperty("corAba", CorTipoBusca(ordem));
    tabSubGrupo->setProperty("corAba", QColor(Qt::white));

    // The style is parented to the page control, so its lifetime follows the page control rather
    // than the tab bar it styles.
    auto *estilo = new EstiloAbas(pagPrincipal);
    estilo->setParent(pagPrincipal);
    pagPrincipal->tabBar()->setStyle(estilo);
    pagPrincipal->tabBar()->setDrawBase(false);
    m_barraAbas = pagPrincipal->tabBar();
    // The filter watches mouse presses on the tab bar to set FMudandoPagina before the page
    // control switches pages.
    m_barraAbas->installEventFilter(this);
    connect(pagPrincipal, &QTabWidget::currentChanged, this, &AreaAbas::pagPrincipalChange);

    tPeca = consultaProjeto(this, dm, "tPeca");
    tReparo = consultaProjeto(this, dm, "tReparo");
    tReferenciaCruzada = consultaProjeto(this, dm, "tReferenciaCruzada");
    tVeiculo = consultaProjeto(this, dm, "tVeiculo");
    tFabricante = consultaProjeto(this, dm, "tFabricante");
    // Its SQL is replaced by each AbrirSubGrupo call with the current language's description
    // column.
    tFamilia = consulta(
        this, dm, QStringLiteral("tFamilia"),
        QStringLiteral("SELECT FP.CHAVE, FP.DESCRICAO FROM FAMILIA_PECA FP WHERE FP.CHAVE = :CHAVE"));

    TimerAba = new QTimer(this);
    TimerAba->setObjectName(QStringLiteral("TimerAba"));
    // Single shot: each start gives one TimerAbaTimer call a second later.
    TimerAba->setInterval(1000);
    TimerAba->setSingleShot(true);
    connect(TimerAba, &QTimer::timeout, this, &AreaAbas::TimerAbaTimer);

    // Set before the first close-button update, so the button goes on the page that is already
    // current.
    m_paginaAtual = pagPrincipal->currentWidget();
    atualizaBotaoFechar();
}

AreaAbas::~AreaAbas()
{
    // The application-wide filter is installed only by InstalaTeclado, so it is removed only in
    // that case.
    if (m_janelaTeclado)
        qApp->removeEventFilter(this);
}

// Returns the page that already has this object name, or adds a new one; of the new pages, only
// tabInicio starts visible.
QWidget *AreaAbas::pagina(const char *nome, const QString &titulo)
{
    const QString n = QString::fromLatin1(nome);
    for (int i = 0; i < pagPrincipal->count(); ++i) {
        if (pagPrincipal->widget(i)->objectName() == n)
            return pagPrincipal->widget(i);
    }
    auto *p = new QWidget;
    p->setObjectName(n);
    const int i = pagPrincipal->addTab(p, titulo);
    if (n != QLatin1String("tabInicio"))
        pagPrincipal->setTabVisible(i, false);
    return p;
}

QWidget *AreaAbas::Modelo(TipoAba tipo) const
{
    switch (tipo) {
    case TipoAba::Peca:
        return tabPeca;
    case TipoAba::Reparo:
        return tabReparo;
    case TipoAba::Componente:
        return tabComponente;
    case TipoAba::Veiculo:
        return tabVeiculo;
    case TipoAba::Fabricante:
        return tabFabricante;
    case TipoAba::SubGrupo:
        return tabSubGrupo;
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

// Only pages that are TProdutoTabSheet objects count, visible or hidden, in page order.
QList<TProdutoTabSheet *> AreaAbas::AbasProduto() const
{
    QList<TProdutoTabSheet *> abas;
    for (int i = 0; i < pagPrincipal->count(); ++i) {
        if (auto *a = dynamic_cast<TProdutoTabSheet *>(pagPrincipal->widget(i)))
            abas << a;
    }
    return abas;
}

QString AreaAbas::LegendaDescricao(const QString &descricao)
{
    // Captions longer than 16 characters are cut: a 20-character name shows its first 16
    // characters plus "...", while 16 or fewer stay whole.
    return descricao.size() > 16 ? descricao.left(16) + QStringLiteral("...") : descricao;
}

bool AreaAbas::AbaVisivel(QWidget *p) const
{
    const int i = pagPrincipal->indexOf(p);
    return i >= 0 && pagPrincipal->isTabVisible(i);
}

bool AreaAbas::TemBotaoFechar(QWidget *p) const
{
    // Every page in the page control except home gets the close button; null and widgets not in
    // the control do not.
    return p && p != tabInicio && pagPrincipal->indexOf(p) >= 0;
}

QColor AreaAbas::CorAba(QWidget *p) const
{
    const QVariant v = p ? p->property("corAba") : QVariant();
    // Pages without a corAba property are drawn white.
    return v.isValid() ? v.value<QColor>() : QColor(Qt::white);
}

void AreaAbas::DefineFechamento(QWidget *p, std::function<void()> fechamento)
{
    // A page with its own closing action skips the default hiding in FechaPagina; inserting again
    // for the same page replaces the earlier action.
    m_fechamentos.insert(p, std::move(fechamento));
}

// ---- Opening ---------------------------------------------------------------

template <class Aba> Aba *AreaAbas::reutiliza(int chave)
{
    // Finds a tab of the same type and key, hidden or visible, and shows it again; tabs of
    // different types with equal keys stay separate.
    for (int i = 0; i < pagPrincipal->count(); ++i) {
        auto *aba = dynamic_cast<Aba *>(pagPrincipal->widget(i));
        if (aba && aba->Chave == chave) {
            mostraAba(aba);
            return aba;
        }
    }
    return nullptr;
}

template <class Aba> Aba *AreaAbas::criaAba(TipoAba tipo, int chave)
{
    // The counter only grows, so each tab gets a distinct object name even after others are
    // hidden.
    ++FContadorAbas;
    auto *aba = new Aba;
    aba->setObjectName(QStringLiteral("TABXX%1").arg(FContadorAbas));
    aba->Chave = chave;
    // The colour comes from the kind's template page, set in the constructor.
    aba->setProperty("corAba", CorAba(Modelo(tipo)));
    if (tipo == TipoAba::Peca || tipo == TipoAba::Componente) {
        aba->setAutoFillBackground(true);
        QPalette paleta = aba->palette();
        paleta.setColor(QPalette::Window, Qt::white);
        aba->setPalette(paleta);
    }
    // Added with an empty caption; mostraPadrao or the view's show hook sets it once the tab is
    // shown.
    pagPrincipal->addTab(aba, QString());
    return aba;
}

bool AreaAbas::abreCabecalho(db::Dataset *consulta, int chave)
{
    // Closed first so the new key takes effect; the query is left open for the caller to read the
    // row and close. Returns false when no row matches the key.
    consulta->close();
    consulta->setParam(QStringLiteral("CHAVE"), chave);
    consulta->open();
    return !consulta->isEmpty();
}

void AreaAbas::avisoNaoPublicado()
{
    MostraAviso(Traduz(QStringLiteral("Produto não publicado ou não atende a este mercado.")),
                Traduz(QStringLiteral("Atenção")));
}

void AreaAbas::preenchePadrao(TProdutoTabSheet *aba, db::AbstractDataset *linha, bool daReferencia)
{
    // A missing field, or no row object, gives an empty string instead of a field lookup.
    auto texto = [linha](const char *campo) {
        return linha && linha->fieldIndex(QString::fromLatin1(campo)) >= 0
                   ? linha->fieldByName(QString::fromLatin1(campo)).asString()
                   : QString();
    };
    QString referencia;
    // Filled only for tabs opened from a cross reference, while tReferenciaCruzada is still open
    // from AbrirReferencia: the manufacturer's name, then ": ", then its number.
    if (daReferencia && tReferenciaCruzada->isActive() && !tReferenciaCruzada->isEmpty())
        referencia = tReferenciaCruzada->fieldByName(QStringLiteral("DESCRICAO_FABRICANTE")).asString() +
                     QStringLiteral(": ") +
                     tReferenciaCruzada->fieldByName(QStringLiteral("NUMERO_FABRICANTE")).asString();
    if (auto *p = dynamic_cast<TPecaTabSheet *>(aba)) {
        p->NumTelka = texto("NUM_TELKA");
        p->Descricao = texto("DESCRICAO");
        p->ReferenciaMontadora = referencia;
    } else if (auto *r = dynamic_cast<TReparoTabSheet *>(aba)) {
        r->NumTelka = texto("NUM_TELKA");
        r->Descricao = texto("DESCRICAO");
        r->ReferenciaMontadora = referencia;
    } else if (auto *c = dynamic_cast<TComponenteTabSheet *>(aba)) {
        c->NumTelka = texto("NUM_TELKA");
        c->Descricao = texto("DESCRICAO");
    } else if (auto *v = dynamic_cast<TVeiculoTabSheet *>(aba)) {
        v->Descricao = texto("DESCRICAO");
    } else if (auto *f = dynamic_cast<TFabricanteTabSheet *>(aba)) {
        f->Descricao = texto("DESCRICAO");
    } else if (auto *s = dynamic_cast<TSubGrupoTabSheet *>(aba)) {
        s->Descricao = texto("DESCRICAO");
    }
}

void AreaAbas::mostraPadrao(TProdutoTabSheet *aba)
{
    QString legenda;
    if (auto *p = dynamic_cast<TPecaTabSheet *>(aba))
        legenda = FormataNumeroTelka(p->NumTelka);
    else if (auto *r = dynamic_cast<TReparoTabSheet *>(aba))
        legenda = FormataNumeroTelka(r->NumTelka);
    else if (auto *c = dynamic_cast<TComponenteTabSheet *>(aba))
        legenda = FormataNumeroTelka(c->NumTelka);
    else if (auto *v = dynamic_cast<TVeiculoTabSheet *>(aba))
        legenda = LegendaDescricao(v->Descricao);
    else if (auto *f = dynamic_cast<TFabricanteTabSheet *>(aba))
        legenda = LegendaDescricao(f->Descricao);
    else if (auto *s = dynamic_cast<TSubGrupoTabSheet *>(aba))
        legenda = LegendaDescricao(s->Descricao);
    pagPrincipal->setTabText(pagPrincipal->indexOf(aba), legenda);
}

TPecaTabSheet *AreaAbas::AbrirPeca(int chave, bool daReferencia, int chaveReparo, int chaveComponente)
{
    if (auto *aba = reutiliza<TPecaTabSheet>(chave))
        return aba;
    const bool achou = abreCabecalho(tPeca, chave);
    // Counted before the publication test: an unpublished part counts too.
    if (m_estatisticas)
        m_estatisticas->ContaProduto(chave, QStringLiteral("P"),
                                     achou ? tPeca->fieldByName(QStringLiteral("NUM_TELKA")).asString()
                                           : QString());
    if (!achou) {
        tPeca->close();
        avisoNaoPublicado();
        return nullptr;
    }
    auto *aba = criaAba<TPecaTabSheet>(TipoAba::Peca, chave);
    Vista &v = vista(TipoAba::Peca);
    // A view's own fill callback replaces the default field copy; either one reads tPeca before it
    // is closed below.
    v.preenche ? v.preenche(aba, tPeca, daReferencia) : preenchePadrao(aba, tPeca, daReferencia);
    tPeca->close();
    mostraAba(aba);
    // Runs after mostraAba, so the tab is already current when the repair or component row is
    // selected.
    if (v.selecionaLista && (chaveReparo > 0 || chaveComponente > 0))
        v.selecionaLista(aba, chaveReparo, chaveComponente);
    return aba;
}

TReparoTabSheet *AreaAbas::AbrirReparo(int chave, bool daReferencia, int chaveComponente)
{
    if (auto *aba = reutiliza<TReparoTabSheet>(chave))
        return aba;
    if (!abreCabecalho(tReparo, chave)) {
        tReparo->close();
        avisoNaoPublicado();
        return nullptr;
    }
    // Unlike parts, repairs are counted only when their header row is found.
    if (m_estatisticas)
        m_estatisticas->ContaProduto(chave, QStringLiteral("R"),
                                     tReparo->fieldByName(QStringLiteral("NUM_TELKA")).asString());
    auto *aba = criaAba<TReparoTabSheet>(TipoAba::Reparo, chave);
    Vista &v = vista(TipoAba::Reparo);
    v.preenche ? v.preenche(aba, tReparo, daReferencia) : preenchePadrao(aba, tReparo, daReferencia);
    tReparo->close();
    mostraAba(aba);
    if (v.selecionaLista && chaveComponente > 0)
        v.selecionaLista(aba, 0, chaveComponente);
    return aba;
}

TComponenteTabSheet *AreaAbas::AbrirComponente(int chave)
{
    if (auto *aba = reutiliza<TComponenteTabSheet>(chave))
        return aba;
    // Components read the same tPeca header query as parts, but they get their own tab type and
    // are counted as C.
    if (!abreCabecalho(tPeca, chave)) {
        tPeca->close();
        avisoNaoPublicado();
        return nullptr;
    }
    if (m_estatisticas)
        m_estatisticas->ContaProduto(chave, QStringLiteral("C"),
                                     tPeca->fieldByName(QStringLiteral("NUM_TELKA")).asString());
    auto *aba = criaAba<TComponenteTabSheet>(TipoAba::Componente, chave);
    Vista &v = vista(TipoAba::Componente);
    v.preenche ? v.preenche(aba, tPeca, false) : preenchePadrao(aba, tPeca, false);
    tPeca->close();
    mostraAba(aba);
    return aba;
}

TProdutoTabSheet *AreaAbas::AbrirReferencia(int chave)
{
    // Stays open: the opened view reads the reference text from it.
    abreCabecalho(tReferenciaCruzada, chave);
    // With no row, both keys are 0 and the warning below is shown; a part key wins over a repair
    // key when both are set.
    const int chavePeca = tReferenciaCruzada->isEmpty()
                              ? 0
                              : tReferenciaCruzada->fieldByName(QStringLiteral("CHAVE_PECA")).asInteger();
    const int chaveReparo = tReferenciaCruzada->isEmpty()
                                ? 0
                                : tReferenciaCruzada->fieldByName(QStringLiteral("CHAVE_REPARO")).asInteger();
    if (chavePeca >= 1)
        return AbrirPeca(chavePeca, true, 0, 0);
    if (chaveReparo >= 1)
        return AbrirReparo(chaveReparo, true, 0);
    MostraAviso(Traduz(QStringLiteral("Referência sem Peça/Reparo publicado.")),
                Traduz(QStringLiteral("Atenção")));
    return nullptr;
}

TVeiculoTabSheet *AreaAbas::AbrirVeiculo(int chave)
{
    if (auto *aba = reutiliza<TVeiculoTabSheet>(chave))
        return aba;
    // Vehicles and manufacturers have no publication check: the tab is created before the query
    // runs and kept even when no row is found.
    auto *aba = criaAba<TVeiculoTabSheet>(TipoAba::Veiculo, chave);
    abreCabecalho(tVeiculo, chave);
    Vista &v = vista(TipoAba::Veiculo);
    v.preenche ? v.preenche(aba, tVeiculo, false) : preenchePadrao(aba, tVeiculo, false);
    tVeiculo->close();
    mostraAba(aba);
    return aba;
}

TFabricanteTabSheet *AreaAbas::AbrirFabricante(int chave)
{
    if (auto *aba = reutiliza<TFabricanteTabSheet>(chave))
        return aba;
    auto *aba = criaAba<TFabricanteTabSheet>(TipoAba::Fabricante, chave);
    abreCabecalho(tFabricante, chave);
    Vista &v = vista(TipoAba::Fabricante);
    v.preenche ? v.preenche(aba, tFabricante, false) : preenchePadrao(aba, tFabricante, false);
    tFabricante->close();
    mostraAba(aba);
    return aba;
}

TSubGrupoTabSheet *AreaAbas::AbrirSubGrupo(int chave)
{
    if (auto *aba = reutiliza<TSubGrupoTabSheet>(chave))
        return aba;
    auto *aba = criaAba<TSubGrupoTabSheet>(TipoAba::SubGrupo, chave);
    // The family's description in the language (DESCRICAO + suffix).
    tFamilia->close();
    // SufixoIdioma selects the current language's description column; the alias keeps the field
    // name DESCRICAO that preenchePadrao reads.
    tFamilia->setSelectSql(QStringLiteral("SELECT FP.CHAVE, FP.DESCRICAO%1 DESCRICAO FROM FAMILIA_PECA FP "
                                          "WHERE FP.CHAVE = :CHAVE")
                               .arg(SufixoIdioma()));
    abreCabecalho(tFamilia, chave);
    Vista &v = vista(TipoAba::SubGrupo);
    v.preenche ? v.preenche(aba, tFamilia, false) : preenchePadrao(aba, tFamilia, false);
    tFamilia->close();
    mostraAba(aba);
    return aba;
}

// ---- Showing, closing ------------------------------------------------------

void AreaAbas::MostraPagina(QWidget *p)
{
    mostraAba(p);
}

void AreaAbas::mostraAba(QWidget *p)
{
    const int i = pagPrincipal->indexOf(p);
    // Pages that are not in the page control are ignored.
    if (i < 0)
        return;
    // A hidden product tab becomes visible again here.
    pagPrincipal->setTabVisible(i, true);
    if (pagPrincipal->currentWidget() != p) {
        // Set before switching; pagPrincipalChange clears it once the page control reports the
        // change.
        FMudandoPagina = true;
        pagPrincipal->setCurrentWidget(p); // runs pagPrincipalChange
        return;
    }
    // Already the active page: it is shown again all the same.
    pagPrincipalChange(i);
}

void AreaAbas::FechaPagina(QWidget *p)
{
    if (!p || p == tabInicio)
        return;
    const auto proprio = m_fechamentos.constFind(p);
    if (proprio != m_fechamentos.constEnd() && *proprio) {
        (*proprio)();
        return;
    }
    // The tab and the page are hidden; the tab object and its state stay
    // for the next opening of the same product.
    const int i = pagPrincipal->indexOf(p);
    if (i >= 0)
        pagPrincipal->setTabVisible(i, false);
}

void AreaAbas::pagPrincipalChange(int indice)
{
    FMudandoPagina = false;
    if (m_pnlBuscaImg)
        m_pnlBuscaImg->hide();
    // indice is -1 when the page control has no current page.
    QWidget *nova = indice >= 0 ? pagPrincipal->widget(indice) : nullptr;
    m_paginaAtual = nova;
    atualizaBotaoFechar();
    if (nova == tabInicio) {
        tabInicioShow();
    } else if (auto *aba = dynamic_cast<TProdutoTabSheet *>(nova)) {
        // The last part tab shown is what TimerAbaTimer compares against when no abaComPainelPeca
        // callback is set.
        if (aba->tipo() == TipoAba::Peca)
            m_ultimaAbaPeca = aba;
        Vista &v = vista(aba->tipo());
        // The view's show hook, when set, replaces the default caption update.
        v.aoMostrar ? v.aoMostrar(aba) : mostraPadrao(aba);
    }
    emit paginaMudou(nova);
}

void AreaAbas::tabInicioShow()
{
    if (aoMostrarInicio)
        aoMostrarInicio();
}

void AreaAbas::atualizaBotaoFechar()
{
    QTabBar *barra = pagPrincipal->tabBar();
    // There is a single close button: it is taken off whichever tab holds it and deleted before a
    // new one is made for the current page.
    for (int i = 0; i < barra->count(); ++i) {
        if (barra->tabButton(i, QTabBar::RightSide) == m_botaoFechar)
            barra->setTabButton(i, QTabBar::RightSide, nullptr);
    }
    delete m_botaoFechar;
    QWidget *atual = pagPrincipal->currentWidget();
    if (!TemBotaoFechar(atual))
        return;
    auto *botao = new QToolButton;
    botao->setObjectName(QStringLiteral("btnFecharAba"));
    botao->setText(QStringLiteral("×"));
    botao->setAutoRaise(true);
    botao->setCursor(Qt::PointingHandCursor);
    botao->setFixedSize(16, 16);
    botao->setStyleSheet(QStringLiteral("QToolButton { border: none; color: #555; font: bold 12px Verdana; }"
                                        "QToolButton:hover { color: #c00; }"));
    // The lambda captures the page pointer, so the button closes the page it was made for even
    // after other pages become current.
    connect(botao, &QToolButton::clicked, this, [this, atual] { FechaPagina(atual); });
    barra->setTabButton(pagPrincipal->indexOf(atual), QTabBar::RightSide, botao);
    m_botaoFechar = botao;
}

QWidget *AreaAbas::AbaVizinha(bool pulaAtiva)
{
    // Looks to the right of the active tab for the first visible tab, then to the left. With
    // pulaAtiva, the active tab is skipped but kept as the last resort. For example, with tabs 0
    // to 4, tab 2 active and tabs 3 and 4 hidden, the right pass finds only tab 2 and the left
    // pass returns tab 1.
    const int ativa = pagPrincipal->currentIndex();
    if (ativa < 0)
        return nullptr;
    QWidget *achada = nullptr;
    for (int i = ativa; i < pagPrincipal->count(); ++i) {
        if (!pagPrincipal->isTabVisible(i))
            continue;
        achada = pagPrincipal->widget(i);
        if (i == ativa && pulaAtiva)
            continue;
        return achada;
    }
    for (int j = ativa - 1; j >= 0; --j) {
        if (pagPrincipal->isTabVisible(j))
            return pagPrincipal->widget(j);
    }
    return achada;
}

void AreaAbas::TimerAbaTimer()
{
    TimerAba->stop();
    QWidget *ativa = pagPrincipal->currentWidget();
    // Nothing happens while a part is loading or when there is no current page.
    if (CarregandoPeca || !ativa)
        return;
    auto ativaVizinha = [this] {
        if (QWidget *v = AbaVizinha(true))
            mostraAba(v);
    };
    // A product tab that is current but hidden hands over to a visible neighbour.
    if (!AbaVisivel(ativa) && dynamic_cast<TProdutoTabSheet *>(ativa)) {
        ativaVizinha();
        return;
    }
    // Captions are compared, not pointers: a part tab whose caption differs from that of the tab
    // given by abaComPainelPeca, or from the last part tab shown, gives way to a neighbour.
    if (dynamic_cast<TPecaTabSheet *>(ativa)) {
        QWidget *comPainel = abaComPainelPeca ? abaComPainelPeca() : m_ultimaAbaPeca.data();
        if (comPainel && pagPrincipal->tabText(pagPrincipal->indexOf(ativa)) !=
                             pagPrincipal->tabText(pagPrincipal->indexOf(comPainel)))
            ativaVizinha();
    }
}

// ---- Keys ------------------------------------------------------------------

bool AreaAbas::FormKeyPress(QKeyEvent *evento)
{
    if (evento->key() != Qt::Key_Escape)
        return false;
    QWidget *ativa = pagPrincipal->currentWidget();
    // Esc closes only a closable page while the page control is visible and enabled, then goes
    // home; otherwise the key is left to the focused control.
    if (!pagPrincipal->isVisible() || !pagPrincipal->isEnabled() || !ativa || ativa == tabInicio ||
        !TemBotaoFechar(ativa))
        return false;
    FechaPagina(ativa);
    mostraAba(tabInicio);
    return true;
}

namespace {

// Ctrl+Tab (+1) and Ctrl+Shift+Tab (-1) step through the pages; 0 otherwise.
int passoCiclo(const QKeyEvent *tecla)
{
    // The keypad bit is dropped so the test looks at Ctrl and Shift alone; Shift+Tab can arrive as
    // Key_Backtab, so both keys count below.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && tecla->key() == Qt::Key_Tab)
        return 1;
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) &&
        (tecla->key() == Qt::Key_Backtab || tecla->key() == Qt::Key_Tab))
        return -1;
    return 0;
}

// The workspace's own Ctrl shortcuts, acted on when released.
bool teclaDeAbas(const QKeyEvent *tecla)
{
    if (passoCiclo(tecla) != 0)
        return true;
    if ((tecla->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    const int k = tecla->key();
    // Ctrl+F4, Ctrl+W and Ctrl+F, with no other modifier held.
    return k == Qt::Key_F4 || k == Qt::Key_W || k == Qt::Key_F;
}

} // namespace

bool AreaAbas::FormKeyUp(QKeyEvent *evento)
{
    if (const int passo = passoCiclo(evento)) {
        // Only the pages the user sees take part: never the templates or
        // the pages a mode hides.
        const int n = pagPrincipal->count();
        const int atual = pagPrincipal->currentIndex();
        for (int k = 1; k < n; ++k) {
            // The double modulo keeps the index in 0 to n-1 when stepping back: with n=5, atual=0,
            // passo=-1 and k=1, ((-1 % 5) + 5) % 5 gives 4. Because k stops at n-1, every other
            // page is tried once and the current page never is.
            const int i = ((atual + passo * k) % n + n) % n;
            if (pagPrincipal->isTabVisible(i) && pagPrincipal->isTabEnabled(i)) {
                mostraAba(pagPrincipal->widget(i));
                break;
            }
        }
        // Consumed even when no other page is visible and enabled.
        return true;
    }
    if ((evento->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    QWidget *ativa = pagPrincipal->currentWidget();
    // Ctrl+W closes like Ctrl+F4, as in other tabbed programs.
    if (evento->key() == Qt::Key_F4 || evento->key() == Qt::Key_W) {
        if (TemBotaoFechar(ativa))
            FechaPagina(ativa);
        // Consumed even when the current page has no close button.
        return true;
    }
    // Ctrl+F: the home page with the cursor in the search box.
    if (evento->key() == Qt::Key_F) {
        mostraAba(tabInicio);
        return true;
    }
    return false;
}

void AreaAbas::InstalaTeclado(QWidget *janela)
{
    // Installed on the whole application only once; later calls just change which window's keys
    // are handled.
    if (!m_janelaTeclado)
        qApp->installEventFilter(this);
    m_janelaTeclado = janela;
}

bool AreaAbas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_barraAbas && evento->type() == QEvent::MouseButtonPress) {
        // The page control is about to change the page; a press on the tab
        // of the page already shown changes nothing, and nothing would
        // clear the flag again.
        const int aba =
            pagPrincipal->tabBar()->tabAt(static_cast<QMouseEvent *>(evento)->position().toPoint());
        // A press on empty bar space gives -1 and leaves the flag false.
        FMudandoPagina = aba >= 0 && aba != pagPrincipal->currentIndex();
        return false;
    }
    if (!m_janelaTeclado || (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease))
        return false;
    auto *widget = qobject_cast<QWidget *>(objeto);
    // Only key events for widgets inside the registered window are handled.
    if (!widget || widget->window() != m_janelaTeclado)
        return false;
    // An Esc the focused control ignores travels up to its parents and
    // passes here again: the second time the home page is already active.
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (evento->type() == QEvent::KeyPress) {
        // The page control's own Ctrl+Tab would reach hidden pages too.
        if (teclaDeAbas(tecla))
            return true; // acted on when released
        FormKeyPress(tecla);
        return false;
    }
    // Auto-repeated releases are ignored, so holding Ctrl+Tab steps only on the real release.
    if (tecla->isAutoRepeat())
        return false;
    // Releasing a workspace shortcut performs its action and consumes the event; other releases
    // pass on.
    return FormKeyUp(tecla);
}

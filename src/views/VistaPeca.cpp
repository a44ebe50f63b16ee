/*
 * Coordinates the part view. DadosPeca holds the datasets, PainelPeca the single shared panel and
 * FiguraPeca the drawing, and this class wires them together, keeping per-tab state in
 * TPecaTabSheet fields. AreaAbas drives it through the hooks registered in the constructor:
 * preenche copies a database row into a new tab, tabPecaShow moves the panel to a tab and reopens
 * every list with that tab's key, and selecionaLista moves lists to requested rows. Each
 * afterScroll stores the current key in the tab through SalvaPosicao, except while CarregandoPeca
 * is set during a reload. Grid hooks colour kits and components according to loose mode and kit
 * membership.
 */
#include "VistaPeca.h"
#include "ControlesVista.h"
#include "CoresVista.h"
#include "DadosPeca.h"
#include "FiguraPeca.h"
#include "GradeVista.h"
#include "ImagemDados.h"
#include "ImagemVista.h"
#include "PainelPeca.h"
#include "PnlImagemDet.h"
#include "RotinasVistas.h"

#include "app/RotinasArquivos.h"
#include "app/RotinasLayout.h"
#include "app/RotinasTexto.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "platform/RtfReader.h"
#include "search/AreaAbas.h"
#include "search/HistoricoFavoritos.h"
#include "search/TPecaTabSheet.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Compared with the PECA field to decide whether a component row opens as a part tab or as a
// component tab.
const QString kSim = QStringLiteral("SIM");

// Reads a column by name for any row, not just the current one, as the paint hooks need. A missing
// column gives an invalid QVariant, so toInt yields 0 and toString an empty string.
QVariant campo(const db::AbstractDataset *ds, int linha, const QString &nome)
{
    const int i = ds->fieldIndex(nome);
    return i >= 0 ? ds->valueAt(linha, i) : QVariant();
}

// Two overlapping squares, a light one behind and a solid one in front, drawn in a 16 by 16
// transparent pixmap. The component hook builds it once through a static.
QPixmap iconeSubconjunto()
{
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 80, 160), 1.2));
    p.setBrush(QColor(205, 231, 255));
    p.drawRect(QRectF(1.5, 1.5, 8, 8));
    p.setBrush(QColor(0, 80, 160));
    p.drawRect(QRectF(6.5, 6.5, 8, 8));
    return px;
}

} // namespace

VistaPeca::VistaPeca(QWidget *principal, db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas,
                     QObject *parent)
    : QObject(parent), m_principal(principal), m_dm(dm), m_abas(abas), m_listas(listas)
{
    setObjectName(QStringLiteral("VistaPeca"));
    // DadosPeca and PainelPeca are created before FiguraPeca because the figure takes both of
    // them.
    m_dados = new DadosPeca(dm, this);
    m_painel = new PainelPeca(abas->tabPeca, this);
    m_figura = new FiguraPeca(this, m_painel, m_dados, this);
    TimerGridsScrolls = new QTimer(this);
    TimerGridsScrolls->setObjectName(QStringLiteral("TimerGridsScrolls"));
    // Each resize of the main window restarts the timer, so the scroll-bar refresh first runs 300
    // ms after the latest resize.
    TimerGridsScrolls->setInterval(300);
    connect(TimerGridsScrolls, &QTimer::timeout, this, &VistaPeca::TimerGridsScrollsTimer);
    // Width the left column returns to when the splitter handle is double-clicked.
    m_larguraColunaInicial = PainelPeca::kLarguraColuna;
    montaGrades();
    conecta();

    AreaAbas::Vista &v = abas->vista(TipoAba::Peca);
    v.aoMostrar = [this](TProdutoTabSheet *aba) { tabPecaShow(static_cast<TPecaTabSheet *>(aba)); };
    v.preenche = [this](TProdutoTabSheet *aba, db::AbstractDataset *linha, bool daReferencia) {
        preenche(static_cast<TPecaTabSheet *>(aba), linha, daReferencia);
    };
    v.selecionaLista = [this](TProdutoTabSheet *aba, int chaveReparo, int chaveComponente) {
        selecionaLista(static_cast<TPecaTabSheet *>(aba), chaveReparo, chaveComponente);
    };
    // Lets AreaAbas find which tab currently holds the part panel.
    abas->abaComPainelPeca = [this]() -> QWidget * { return AbaComPainel(); };
}

// ---- Lists -----------------------------------------------------------------

void VistaPeca::montaGrades()
{
    PainelPeca *p = m_painel;
    auto t = [](const char *texto) { return Traduz(QString::fromUtf8(texto)); };
    p->gridPecaReparos->setDataset(m_dados->tPecaReparos,
                                   {{QStringLiteral("DESCRICAO"), 39, t("Descrição")},
                                    {QStringLiteral("NUM_TELKA"), 13, t("Part Number")}});
    p->gridPecaComponentes->setDataset(m_dados->tPecaMontagem,
                                       {{QStringLiteral("ORDEM"), 3, t("Item")},
                                        {QStringLiteral("NUM_TELKA"), 13, t("Part Number")},
                                        {QStringLiteral("SUBCONJUNTO"), 2, QStringLiteral(" ")},
                                        {QStringLiteral("DESCRICAO_FILHA"), 28, t("Descrição")},
                                        {QStringLiteral("QTDE"), 4, t("Qtde")}});
    p->gridVeiculosPeca->setDataset(m_dados->tVeiculosPecas,
                                    {{QStringLiteral("DESCRICAO"), 23, t("Descrição")},
                                     {QStringLiteral("DESCRICAO_FABRICANTE"), 25, t("Fabricante")},
                                     {QStringLiteral("NUMERO_FABRICANTE"), 25, t("Núm.Fabricante")}});
    p->gridPecaReferencias->setDataset(m_dados->tPecaReferencias,
                                       {{QStringLiteral("DESCRICAO"), 40, t("Fabricante")},
                                        {QStringLiteral("NUMERO_FABRICANTE"), 35, t("Núm.Fabricante")}});
    p->gridPecaInfos->setDataset(m_dados->tPecaInfos, {{QStringLiteral("NUMERO"), 13, t("Número")},
                                                       {QStringLiteral("DESCRICAO"), 63, t("Descrição")}});

    // Kits: the selected kit in the kit colour (white in loose mode).
    GradeVista *kits = p->gridPecaReparos;
    // Kit list: the part number is formatted for display on every row. Colours apply only to the
    // current row: white in loose mode, the kit colour otherwise, always with black text. Other
    // rows return an invalid value, so the grid's defaults apply.
    kits->setDataHook([this, kits](int linha, int coluna, int papel) -> QVariant {
        db::AbstractDataset *ds = kits->dataset();
        if (papel == Qt::DisplayRole && kits->modelo()->columns()[coluna].field == QLatin1String("NUM_TELKA"))
            return FormataNumeroTelka(campo(ds, linha, QStringLiteral("NUM_TELKA")).toString());
        if (linha != ds->currentRow())
            return {};
        if (papel == Qt::BackgroundRole)
            return Avulsos() ? QColor(Qt::white) : Cores().CorReparo;
        if (papel == Qt::ForegroundRole)
            return QColor(Qt::black);
        return {};
    });

    GradeVista *comp = p->gridPecaComponentes;
    // Component list: NUM_TELKA is shown through NumeroComponente, so a number appears only where
    // the current mode allows it. The SUBCONJUNTO column shows the icon instead of text.
    comp->setDataHook([this, comp](int linha, int coluna, int papel) -> QVariant {
        const QString &nome = comp->modelo()->columns()[coluna].field;
        if (nome == QLatin1String("NUM_TELKA") && papel == Qt::DisplayRole)
            return NumeroComponente(linha);
        if (nome == QLatin1String("SUBCONJUNTO")) {
            if (papel == Qt::DisplayRole)
                return QString();
            if (papel == Qt::DecorationRole) {
                static const QPixmap icone = iconeSubconjunto();
                return ehSubconjunto(linha) ? QVariant(icone) : QVariant();
            }
        }
        // Background starts white, or the selection colour when the row is selected. In loose
        // mode, any row with a visible number turns CorAvulso even when selected. In kit mode,
        // rows in the kit get the kit colour or its selected variant. Example: a selected row in
        // the kit in kit mode gets CorReparoSelecionado, CorFonteSelecionada text and a bold font.
        if (papel != Qt::BackgroundRole && papel != Qt::ForegroundRole && papel != Qt::FontRole)
            return {};
        const bool selecionada = linha == comp->dataset()->currentRow();
        QColor fundo = Qt::white;
        if (selecionada)
            fundo = Cores().CorFundoSelecionado;
        if (Avulsos()) {
            if (!NumeroComponente(linha).isEmpty())
                fundo = Cores().CorAvulso;
        } else if (NoReparo(linha)) {
            fundo = selecionada ? Cores().CorReparoSelecionado : Cores().CorReparo;
        }
        if (papel == Qt::BackgroundRole)
            return fundo;
        if (papel == Qt::ForegroundRole)
            return selecionada ? Cores().CorFonteSelecionada : QColor(Qt::black);
        if (selecionada) {
            QFont f = comp->font();
            f.setBold(true);
            return f;
        }
        return {};
    });
    // Returning false leaves the cell without a custom tooltip. Only subassembly cells get one.
    comp->dicaCelula = [this, comp](int linha, int coluna, QString &dica) {
        if (comp->modelo()->columns()[coluna].field != QLatin1String("SUBCONJUNTO") || !ehSubconjunto(linha))
            return false;
        dica = Traduz(QStringLiteral("Clique para abrir o Subconjunto"));
        return true;
    };

    // Every other list: the selected row on the selection colour.
    for (GradeVista *g : {p->gridVeiculosPeca, p->gridPecaReferencias, p->gridPecaInfos})
        CoresGradeVista(g);
}

bool VistaPeca::ehSubconjunto(int linha) const
{
    // Only the value 1 counts. A null or missing field reads as 0, so the row is not a
    // subassembly.
    return campo(m_dados->tPecaMontagem, linha, QStringLiteral("SUBCONJUNTO")).toInt() == 1;
}

bool VistaPeca::NoReparo(int linha) const
{
    // An inactive kit dataset means no row counts as being in the kit.
    db::Dataset *kit = m_dados->tReparosPecas;
    if (!kit->isActive())
        return false;
    const QVariant filha = campo(m_dados->tPecaMontagem, linha, QStringLiteral("CHAVE_PECA_FILHA"));
    const int coluna = kit->fieldIndex(QStringLiteral("CHAVE_PECA"));
    const int n = kit->recordCount();
    // Linear scan over every kit row for the child part key. It runs for each painted cell, so its
    // cost grows with kit size times the rows shown.
    for (int i = 0; i < n; ++i) {
        if (kit->valueAt(i, coluna) == filha)
            return true;
    }
    return false;
}

QString VistaPeca::NumeroComponente(int linha) const
{
    db::Dataset *t = m_dados->tPecaMontagem;
    const QString numero = FormataNumeroTelka(campo(t, linha, QStringLiteral("NUM_TELKA")).toString());
    // Loose mode hides the number only when the part is not sold in the market and PECA is "NAO".
    // Example: unsold with PECA "NAO" gives empty; unsold with any other PECA value shows the
    // number. Kit mode shows only numbers of rows in the kit.
    if (Avulsos()) {
        const bool vendido = VendidoNoMercado(campo(t, linha, QStringLiteral("VENDAS_ABR")).toString(),
                                              campo(t, linha, QStringLiteral("VENDAS_ALA")).toString());
        if (!vendido && campo(t, linha, QStringLiteral("PECA")).toString() == QLatin1String("NAO"))
            return QString();
        return numero;
    }
    return NoReparo(linha) ? numero : QString();
}

// ---- Handlers --------------------------------------------------------------

void VistaPeca::conecta()
{
    PainelPeca *p = m_painel;
    DadosPeca *d = m_dados;
    connect(d->tPecaReparos, &db::AbstractDataset::afterScroll, this, &VistaPeca::tPecaReparosAfterScroll);
    // The kit contents decide the highlighted figure items and the component colouring, so both
    // are refreshed whenever the kit dataset opens.
    connect(d->tReparosPecas, &db::AbstractDataset::afterOpen, m_figura, &FiguraPeca::DestacaReparo);
    connect(d->tReparosPecas, &db::AbstractDataset::afterOpen, p->gridPecaComponentes, &GradeVista::Repinta);
    connect(d->tReparosPecas, &db::AbstractDataset::afterScroll, this,
            [this] { SalvaPosicao(m_dados->tReparosPecas, QStringLiteral("CHAVE")); });
    connect(d->tPecaMontagem, &db::AbstractDataset::afterScroll, m_figura, &FiguraPeca::SelecionaComponente);
    connect(d->tMontagemFigura, &db::AbstractDataset::afterScroll, this,
            [this] { SalvaPosicao(m_dados->tMontagemFigura, QStringLiteral("CHAVE")); });
    // These lists are keyed by CHAVE. The kit list saves CHAVE_REPARO through
    // tPecaReparosAfterScroll.
    for (db::Dataset *t : {d->tVeiculosPecas, d->tPecaReferencias, d->tPecaInfos})
        connect(t, &db::AbstractDataset::afterScroll, this,
                [this, t] { SalvaPosicao(t, QStringLiteral("CHAVE")); });
    for (db::Dataset *t :
         {d->tPecaMontagem, d->tPecaReparos, d->tVeiculosPecas, d->tPecaReferencias, d->tPecaInfos}) {
        // On each open, every panel grid bound to that dataset gets its scroll bar refitted to the
        // new row count.
        connect(t, &db::AbstractDataset::afterOpen, this, [this, t] {
            for (GradeVista *g : m_painel->findChildren<GradeVista *>()) {
                if (g->dataset() == t)
                    AjustaBarraRolagem(g, false);
            }
        });
    }

    connect(p->gridPecaComponentes, &GradeVista::mousePressionado, m_figura,
            &FiguraPeca::SelecionaComponente);
    // A pointing-hand cursor at release is treated as a click on an openable cell. The cursor is
    // reset first, then the row opens exactly as on a double-click.
    connect(p->gridPecaComponentes, &GradeVista::mouseSolto, this, [this] {
        m_figura->TimerPisca->setProperty("tag", 0);
        QWidget *area = m_painel->gridPecaComponentes->viewport();
        if (area->cursor().shape() == Qt::PointingHandCursor) {
            area->setCursor(Qt::ArrowCursor);
            gridPecaComponentesDblClick();
        }
    });
    connect(p->gridPecaComponentes, &GradeVista::duploClique, this, &VistaPeca::gridPecaComponentesDblClick);
    connect(p->gridPecaReparos, &GradeVista::duploClique, this, [this] {
        m_abas->AbrirReparo(m_dados->tPecaReparos->fieldByName(QStringLiteral("CHAVE_REPARO")).asInteger(),
                            false, 0);
    });
    connect(p->gridVeiculosPeca, &GradeVista::duploClique, this, [this] {
        m_abas->AbrirVeiculo(m_dados->tVeiculosPecas->fieldByName(QStringLiteral("CHAVE")).asInteger());
    });
    connect(p->gridPecaReferencias, &GradeVista::duploClique, this, [this] {
        m_abas->AbrirFabricante(
            m_dados->tPecaReferencias->fieldByName(QStringLiteral("CHAVE_FABRICANTE")).asInteger());
    });
    connect(p->gridPecaInfos, &GradeVista::duploClique, this, [this] {
        AbreInformativoProduto(m_dados->tPecaInfos->fieldByName(QStringLiteral("CHAVE")).asInteger());
    });
    connect(p->ckAvulsos, &QCheckBox::toggled, this, &VistaPeca::ckAvulsosClick);
    connect(p->pagDetPeca, &QTabWidget::currentChanged, this, &VistaPeca::pagDetPecaChange);

    // The filter covers clicks on the notice label, the star and the print icon, double-clicks on
    // the splitter handle, and resizes of the scroll column and the main window.
    p->lblSubstDescont->installEventFilter(this);
    p->imgFavPeca->installEventFilter(this);
    p->imgImprimirPeca->installEventFilter(this);
    p->ScrollPeca1->installEventFilter(this);
    p->splPeca->handle(1)->installEventFilter(this);
    m_principal->installEventFilter(this);
}

bool VistaPeca::eventFilter(QObject *objeto, QEvent *evento)
{
    PainelPeca *p = m_painel;
    const auto tipo = evento->type();
    if (tipo == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        // Clicks act only while the panel is on a part tab. The label also carries the
        // not-commercialised notice, but clicks on it pass through when there is no substitute
        // key.
        TPecaTabSheet *aba = AbaComPainel();
        if (objeto == p->lblSubstDescont && aba && aba->ChaveSubstituto > 0) {
            AbrirPeca(aba->ChaveSubstituto);
            return true;
        }
        if (objeto == p->imgFavPeca && aba && m_listas) {
            m_listas->AlternaFavorito(p->imgFavPeca, 1,
                                      aba->NumTelka + QStringLiteral(" - ") + aba->Descricao, aba->Chave,
                                      QStringLiteral("Peça"));
            return true;
        }
        // imprimePeca is an optional callback. When it is unset, the click passes to the base
        // filter.
        if (objeto == p->imgImprimirPeca && aba && imprimePeca) {
            imprimePeca(aba->Chave);
            return true;
        }
    }
    if (tipo == QEvent::MouseButtonDblClick && objeto == p->splPeca->handle(1)) {
        const int total = p->splPeca->width();
        // Gives the left pane its initial width and the rest to the right pane, never a negative
        // size. Example: total 500 and initial 300 give {300, 200}; total 200 gives {300, 0}.
        p->splPeca->setSizes({m_larguraColunaInicial, std::max(total - m_larguraColunaInicial, 0)});
        return true;
    }
    // Resizes are not consumed, so the widgets still get them after the column and timer react.
    if (tipo == QEvent::Resize && objeto == p->ScrollPeca1)
        ajustaColuna();
    if (tipo == QEvent::Resize && objeto == m_principal)
        TimerGridsScrolls->start();
    return QObject::eventFilter(objeto, evento);
}

void VistaPeca::ajustaColuna()
{
    PainelPeca *p = m_painel;
    const int coluna = p->ScrollPeca1->width();
    const std::pair<GradeVista *, int> grades[] = {
        {p->gridPecaReparos, PainelPeca::kLarguraMinimaReparos},
        {p->gridPecaComponentes, PainelPeca::kLarguraMinimaComponentes}};
    // A grid never gets narrower than its minimum: a narrow column scrolls.
    for (const auto &[grade, minima] : grades) {
        // Target width is the scroll column minus the margin, plus the scroll-bar width when the
        // grid always shows its bar. A narrow column still gets the grid's minimum and scrolls
        // horizontally.
        int largura = coluna - PainelPeca::kMargemColuna;
        if (grade->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            largura += PainelPeca::kLarguraBarraRolagem;
        grade->setFixedWidth(std::max(largura, minima));
    }
    // Column widths are fitted only after both grid widths are fixed, so each fit sees the final
    // width.
    for (const auto &[grade, minima] : grades)
        AjustaColunasGrade(grade);
}

void VistaPeca::TimerGridsScrollsTimer()
{
    // Grids of several views, found by object name anywhere under the main window. Names with no
    // matching widget are skipped.
    static const char *const nomes[] = {"gridPecaComponentes",   "gridReparoPecas",      "gridPecaReparos",
                                        "gridVeiculos",          "gridSubgrupoPecas",    "gridPecasVeiculo",
                                        "gridReparoComponentes", "gridCompara1",         "gridCompara2",
                                        "gridComponetesPecas",   "gridComponetesReparos"};
    for (const char *nome : nomes) {
        if (auto *g = m_principal->findChild<QTableView *>(QString::fromLatin1(nome)))
            AjustaBarraRolagem(g, false);
    }
}

void VistaPeca::tPecaReparosAfterScroll()
{
    db::Dataset *t = m_dados->tPecaReparos;
    // The kit list saves CHAVE_REPARO, the same key tabPecaShow later locates it by.
    SalvaPosicao(t, QStringLiteral("CHAVE_REPARO"));
    // The component grid is repainted so its kit colouring is redrawn after the kit selection
    // changes.
    m_painel->gridPecaComponentes->Repinta();
    QString dica;
    // The tooltip is set only when the current kit has observations. Otherwise it is cleared.
    if (t->isActive() && !t->isEmpty()) {
        const QString obs = t->fieldByName(QStringLiteral("OBSERVACOES")).asString();
        if (!obs.isEmpty())
            dica = t->fieldByName(QStringLiteral("DESCRICAO")).asString() + QuebraLinha() + QuebraLinha() +
                   Traduz(QStringLiteral("Observações:")) + QuebraLinha() + obs;
    }
    m_painel->gridPecaReparos->setToolTip(dica);
}

void VistaPeca::ckAvulsosClick(bool marcado)
{
    // Stored in the tab so tabPecaShow can restore the box later. Both grids are repainted because
    // their hooks read the checkbox on every paint.
    if (TPecaTabSheet *aba = AbaComPainel())
        aba->Avulsos = marcado;
    m_painel->gridPecaComponentes->Repinta();
    m_painel->gridPecaReparos->Repinta();
    m_figura->DestacaAvulsos(marcado);
}

void VistaPeca::pagDetPecaChange(int pagina)
{
    if (TPecaTabSheet *aba = AbaComPainel())
        aba->PaginaDetalhe = pagina;
    // Only the first grid on the new page is adjusted. Pages without a grid are skipped.
    if (auto *g = m_painel->pagDetPeca->widget(pagina)->findChild<GradeVista *>()) {
        AjustaBarraRolagem(g, false);
        AjustaColunasGrade(g);
    }
}

void VistaPeca::SalvaPosicao(db::AbstractDataset *dataset, const QString &nome)
{
    TPecaTabSheet *aba = AbaComPainel();
    // Skipped while a tab loads, so rows passed during reopen and locate do not overwrite the
    // stored places. An empty list stores SemLinha. A dataset not matched below is ignored.
    if (CarregandoPeca() || !aba || !dataset->isActive())
        return;
    const int valor = dataset->isEmpty() ? TPecaTabSheet::SemLinha : dataset->fieldByName(nome).asInteger();
    DadosPeca *d = m_dados;
    if (dataset == d->tPecaReparos)
        aba->PosReparo = valor;
    else if (dataset == d->tReparosPecas)
        aba->PosReparoPeca = valor;
    else if (dataset == d->tPecaMontagem)
        aba->PosComponente = valor;
    else if (dataset == d->tMontagemFigura)
        aba->PosFigura = valor;
    else if (dataset == d->tVeiculosPecas)
        aba->PosVeiculo = valor;
    else if (dataset == d->tPecaReferencias)
        aba->PosReferencia = valor;
    else if (dataset == d->tPecaInfos)
        aba->PosInformativo = valor;
}

void VistaPeca::gridPecaComponentesDblClick()
{
    db::Dataset *t = m_dados->tPecaMontagem;
    // Blinking stops even when the list is empty and nothing opens.
    ParaPiscaPnlIndex(m_painel->pnlVista, m_figura->TimerPisca);
    if (!t->isActive() || t->isEmpty())
        return;
    const int filha = t->fieldByName(QStringLiteral("CHAVE_PECA_FILHA")).asInteger();
    // PECA "SIM" opens the child as a part tab; any other value opens it as a component tab.
    if (t->fieldByName(QStringLiteral("PECA")).asString() == kSim)
        AbrirPeca(filha);
    else
        m_abas->AbrirComponente(filha);
}

void VistaPeca::AbreInformativoProduto(int chave)
{
    // The list of read bulletins belongs to the bulletins screen.
    if (abreInformativoProduto)
        abreInformativoProduto(chave);
}

// ---- Opening and showing ---------------------------------------------------

TPecaTabSheet *VistaPeca::AbaComPainel() const
{
    // The tab holding the panel, which can differ from AbaAtiva, the tab currently on screen.
    return dynamic_cast<TPecaTabSheet *>(m_painel->pnlPeca->parentWidget());
}

TPecaTabSheet *VistaPeca::AbaAtiva() const
{
    return dynamic_cast<TPecaTabSheet *>(m_abas->pagPrincipal->currentWidget());
}

bool VistaPeca::CarregandoPeca() const
{
    // The flag lives in AreaAbas, so it is shared with the code there that reads it.
    return m_abas->CarregandoPeca;
}

bool VistaPeca::Avulsos() const
{
    return m_painel->ckAvulsos->isChecked();
}

void VistaPeca::AbrirPeca(int chave, bool daReferencia, int chaveReparo, int chaveComponente)
{
    m_abas->AbrirPeca(chave, daReferencia, chaveReparo, chaveComponente);
}

void VistaPeca::preenche(TPecaTabSheet *aba, db::AbstractDataset *linha, bool daReferencia)
{
    auto texto = [linha](const char *nome) {
        return linha->fieldByName(QString::fromLatin1(nome)).asString();
    };
    // Each new tab starts with no component selected.
    aba->PosComponente = TPecaTabSheet::SemLinha;
    aba->NumTelka = texto("NUM_TELKA");
    aba->Descricao = texto("DESCRICAO");
    const QString complemento = texto("COMPLEMENTO_SUBGRUPO");
    if (!complemento.trimmed().isEmpty())
        aba->Descricao += QStringLiteral(" - ") + complemento;
    const int substituto = linha->fieldByName(QStringLiteral("CHAVE_SUBSTITUTO")).asInteger();
    // The substitute fields change only for a positive key; otherwise they keep the tab's previous
    // values.
    if (substituto > 0) {
        aba->ChaveSubstituto = substituto;
        aba->NumSubstituto = FormataNumeroTelka(texto("NUM_TELKA_SUBSTITUTO"));
    }
    db::Dataset *ref = m_abas->tReferenciaCruzada;
    // Only a tab opened from a cross reference records the maker's number. It takes the form
    // "NUMBER (MAKER)", where the maker comes from DESCRICAO_FABRICANTE when that column exists,
    // or DESCRICAO otherwise.
    if (daReferencia && ref->isActive() && !ref->isEmpty()) {
        const QString fabricante = ref->fieldIndex(QStringLiteral("DESCRICAO_FABRICANTE")) >= 0
                                       ? ref->fieldByName(QStringLiteral("DESCRICAO_FABRICANTE")).asString()
                                       : ref->fieldByName(QStringLiteral("DESCRICAO")).asString();
        aba->ReferenciaMontadora = ref->fieldByName(QStringLiteral("NUMERO_FABRICANTE")).asString() +
                                   QStringLiteral(" (") + fabricante + QStringLiteral(")");
    }
    ImagemDados *img = m_painel->imgDBFigura;
    CarregaFiguraPeca(aba->Chave, img, m_dados->tFotoPeca, m_dm);
    aba->Figura = img->imagem();
    // True only when CarregaFiguraPeca left the image bound to tFotoPeca. tabPecaShow stretches
    // only that kind of figure.
    aba->FiguraReal = img->dataset() == m_dados->tFotoPeca;
    aba->Observacoes = texto("OBSERVACOES");
    aba->InfoTec = linha->fieldByName(QStringLiteral("INFOTEC")).asBytes();
    aba->Avulsos = false;
    aba->VendidoMercado = VendidoNoMercado(texto("VENDAS_ABR"), texto("VENDAS_ALA"));
}

void VistaPeca::selecionaLista(TPecaTabSheet *, int chaveReparo, int chaveComponente)
{
    // Keys of zero or less leave a list where it is. The tab argument is unused.
    if (chaveComponente > 0)
        m_dados->tPecaMontagem->locate(QStringLiteral("CHAVE_PECA_FILHA"), chaveComponente);
    if (chaveReparo > 0)
        m_dados->tPecaReparos->locate(QStringLiteral("CHAVE_REPARO"), chaveReparo);
}

void VistaPeca::tabPecaShow(TPecaTabSheet *aba)
{
    PainelPeca *p = m_painel;
    DadosPeca *d = m_dados;
    if (m_listas)
        m_listas->MarcaEstrela(p->imgFavPeca, 1, aba->Chave);
    // Showing the same tab again keeps every loaded list and only refits the figure.
    if (p->pnlPeca->parentWidget() == aba) {
        m_figura->AjustaVista(aba);
        return;
    }
    p->imgVistaX->hide();
    MovePainelParaAba(p->pnlPeca, aba);
    p->pnlPeca->hide();
    m_abas->CarregandoPeca = true;
    // A failed query leaves the view with what it loaded, not stuck loading.
    struct Fim
    {
        VistaPeca *v;
        ~Fim()
        {
            v->m_abas->CarregandoPeca = false;
            v->m_painel->pnlPeca->show();
        }
    } fim{this};

    // All lists are closed before any is reopened with the new tab's key.
    for (db::Dataset *t : {d->tPecaMontagem, d->tMontagemFigura, d->tReparosPecas, d->tPecaReparos,
                           d->tVeiculosPecas, d->tPecaReferencias, d->tPecaInfos})
        t->close();
    for (db::Dataset *t : {d->tPecaMontagem, d->tMontagemFigura, d->tReparosPecas, d->tPecaReparos,
                           d->tVeiculosPecas, d->tPecaReferencias, d->tPecaInfos}) {
        // tReparosPecas is the only list not given the part's CHAVE.
        if (t != d->tReparosPecas)
            t->setParam(QStringLiteral("CHAVE"), aba->Chave);
        t->open();
    }

    const QString numero = FormataNumeroTelka(aba->NumTelka);
    // Setting a tab's text lays the whole strip out again, even when the
    // text is the same.
    const int indice = m_abas->pagPrincipal->indexOf(aba);
    if (m_abas->pagPrincipal->tabText(indice) != numero)
        m_abas->pagPrincipal->setTabText(indice, numero);
    p->edtPecaPartNumber->setText(numero);
    p->edtPecaDescricao->setText(aba->Descricao);
    p->edtPecaDescricao->setCursorPosition(0);
    if (!aba->ReferenciaMontadora.isEmpty()) {
        p->edtPecaFabricante->setText(aba->ReferenciaMontadora);
    } else {
        p->lblPecaFabricante->hide();
        p->edtPecaFabricante->hide();
    }
    mostraAviso(aba);

    // Restores each list's saved row while CarregandoPeca is still set, so the moves are not saved
    // back.
    d->tPecaReparos->locate(QStringLiteral("CHAVE_REPARO"), aba->PosReparo);
    d->tReparosPecas->locate(QStringLiteral("CHAVE"), aba->PosReparoPeca);
    d->tPecaMontagem->locate(QStringLiteral("CHAVE"), aba->PosComponente);
    d->tMontagemFigura->locate(QStringLiteral("CHAVE"), aba->PosFigura);
    d->tVeiculosPecas->locate(QStringLiteral("CHAVE"), aba->PosVeiculo);
    d->tPecaReferencias->locate(QStringLiteral("CHAVE"), aba->PosReferencia);
    d->tPecaInfos->locate(QStringLiteral("CHAVE"), aba->PosInformativo);

    p->mObsPeca->setPlainText(aba->Observacoes);
    p->mObsPeca->setVisible(!aba->Observacoes.trimmed().isEmpty());
    p->mInfoTec->clear();
    if (!aba->InfoTec.isEmpty() && platform::RtfReader::read(aba->InfoTec, p->mInfoTec->document())) {
        // A text too long to lay out at once is shown up to the limit.
        QTextCursor fim(p->mInfoTec->document());
        fim.movePosition(QTextCursor::End);
        fim.insertBlock();
        fim.insertText(Traduz(QStringLiteral("(Texto muito longo: exibida apenas a parte inicial.)")));
    }
    p->mInfoTec->setVisible(!p->mInfoTec->toPlainText().trimmed().isEmpty());

    // Changing the box emits toggled, whose handler writes the same value back to the tab and
    // repaints.
    if (p->ckAvulsos->isChecked() != aba->Avulsos)
        p->ckAvulsos->setChecked(aba->Avulsos);
    p->pagDetPeca->setCurrentIndex(aba->PaginaDetalhe);
    coresAbasDetalhe(aba);

    // Stretching is on when the image is set and is turned off afterwards when the figure is not
    // bound to the photo dataset.
    p->imgVistaX->setEsticar(true);
    p->imgVistaX->setImagem(aba->Figura);
    if (!aba->FiguraReal)
        p->imgVistaX->setEsticar(false);
    p->pnlPeca->show();
    // The lists opened while the panel was hidden: lay it out now so their
    // scroll bars and widths follow the rows and the column.
    p->pnlPeca->layout()->activate();
    m_figura->AjustaVista(aba);
    p->imgVistaX->show();
    AjustaBarraRolagem(p->gridPecaReparos, false);
    AjustaBarraRolagem(p->gridPecaComponentes, false);
    ajustaColuna();
    pagDetPecaChange(p->pagDetPeca->currentIndex());
    // Cleared here before TimerAba starts, and again by Fim, which also shows the panel on an
    // early exit.
    m_abas->CarregandoPeca = false;
    m_abas->TimerAba->start();
}

void VistaPeca::mostraAviso(TPecaTabSheet *aba)
{
    PainelPeca *p = m_painel;
    // The notice is reset on every show, so a previous tab's text, tooltip or cursor never carries
    // over.
    p->pnlSubst->raise();
    p->pnlSubst->hide();
    p->lblSubstDescont->setToolTip(QString());
    p->lblSubstDescont->setCursor(Qt::ArrowCursor);
    // A substitute takes precedence over the not-commercialised notice. Only the substitute notice
    // gets the hand cursor and click tooltip.
    if (aba->ChaveSubstituto > 0) {
        p->lblSubstDescont->setText(Traduz(QStringLiteral("PRODUTO SUBSTITUÍDO POR")) + QLatin1Char(' ') +
                                    aba->NumSubstituto);
        p->lblSubstDescont->setToolTip(Traduz(QStringLiteral("Clique para abrir o Produto")));
        p->lblSubstDescont->setCursor(Qt::PointingHandCursor);
        p->pnlSubst->show();
        p->pnlSubst->raise();
    } else if (!aba->VendidoMercado) {
        p->lblSubstDescont->setText(Traduz(QStringLiteral("PRODUTO NÃO COMERCIALIZADO")));
        p->pnlSubst->show();
    }
}

// The observations and bulletins pages turn red with white text when they have content. Otherwise
// they copy the main view tab's colours.
void VistaPeca::coresAbasDetalhe(TPecaTabSheet *aba)
{
    PainelPeca *p = m_painel;
    auto pinta = [p](QWidget *pagina, bool vermelha) {
        pagina->setProperty("corAba",
                            vermelha ? QColor(255, 0, 0) : p->tabVista->property("corAba").value<QColor>());
        pagina->setProperty("corTextoAba", vermelha ? QColor(Qt::white)
                                                    : p->tabVista->property("corTextoAba").value<QColor>());
    };
    pinta(p->tabPecaObservacoes, !aba->Observacoes.trimmed().isEmpty());
    pinta(p->tabInfoPeca, !m_dados->tPecaInfos->isEmpty());
    // Dynamic properties do not repaint the tab bar, so it is updated explicitly.
    p->pagDetPeca->tabBar()->update();
}

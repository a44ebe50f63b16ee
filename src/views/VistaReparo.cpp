/*
 * Builds and drives the repair-kit view, whose single panel pnlReparo is built once and moved into
 * whichever kit tab is being shown. preenche copies a result row into the tab and its Estado when
 * the tab is filled. tabReparoShow later reopens the photo and the four list queries with the
 * tab's Chave, fills the header and notice, and restores the saved rows and detail page. While
 * CarregandoReparo is set, scroll signals from the lists are ignored; after loading, each scroll
 * stores the list's row in the tab's Estado. Double clicks and clicks on the notice or star open
 * other tabs through AreaAbas.
 */
#include "VistaReparo.h"
#include "ControlesVista.h"
#include "EstiloDetalhe.h"
#include "FotoDados.h"
#include "GradeVista.h"
#include "PainelPeca.h"
#include "RotinasVistas.h"
#include "VistaPeca.h"

#include "app/RotinasLayout.h"
#include "app/RotinasTexto.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/HistoricoFavoritos.h"
#include "search/TReparoTabSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The queries are created first because montaPainel binds them to grids and conecta connects their
// scroll signals. The three lambdas stored in AreaAbas's Reparo entry are how kit tabs reach this
// object on show, on fill and on list selection.
VistaReparo::VistaReparo(db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas, VistaPeca *peca,
                         QObject *parent)
    : QObject(parent), m_dm(dm), m_abas(abas), m_listas(listas), m_peca(peca)
{
    setObjectName(QStringLiteral("VistaReparo"));
    // The photo query runs on the image database; the four lists run on the main one.
    tFotoReparo = ConsultaVista(this, dm->BancoImg, "tFotoReparo");
    tReparoComponentes = ConsultaVista(this, dm->Banco, "tReparoComponentes");
    tReparoPecas = ConsultaVista(this, dm->Banco, "tReparoPecas");
    tReparoReferencias = ConsultaVista(this, dm->Banco, "tReparoReferencias");
    tReparoInfos = ConsultaVista(this, dm->Banco, "tReparoInfos");
    montaPainel(abas->tabReparo);
    conecta();

    AreaAbas::Vista &v = abas->vista(TipoAba::Reparo);
    v.aoMostrar = [this](TProdutoTabSheet *aba) { tabReparoShow(static_cast<TReparoTabSheet *>(aba)); };
    v.preenche = [this](TProdutoTabSheet *aba, db::AbstractDataset *linha, bool daReferencia) {
        preenche(static_cast<TReparoTabSheet *>(aba), linha, daReferencia);
    };
    // Only the component key is used here; the kit and part arguments are ignored, and a key of 0
    // or less leaves the component list where it is.
    v.selecionaLista = [this](TProdutoTabSheet *, int, int chaveComponente) {
        if (chaveComponente > 0)
            tReparoComponentes->locate(QStringLiteral("CHAVE_PECA_FILHA"), chaveComponente);
    };
}

// modelo is the kit page that holds the panel until a kit tab is first shown; the header sits on
// top and the detail pages take the remaining height.
void VistaReparo::montaPainel(QWidget *modelo)
{
    pnlReparo = PainelBranco(modelo, "pnlReparo");
    auto *tudo = new QVBoxLayout(pnlReparo);
    tudo->setContentsMargins(6, 4, 6, 4);

    lblReparoPartNumber = RotuloVista(pnlReparo, "lblReparoPartNumber", "Part Number");
    edtReparoPartNumber = CampoCabecalho(pnlReparo, "edtReparoPartNumber");
    edtReparoPartNumber->setFixedWidth(170);
    lblReparoDescricao = RotuloVista(pnlReparo, "lblReparoDescricao", "Jogo de Reparo");
    edtReparoDescricao = CampoCabecalho(pnlReparo, "edtReparoDescricao");
    lblReparoFabricante = RotuloVista(pnlReparo, "lblReparoFabricante", "Referência da Montadora");
    edtReparoFabricante = CampoCabecalho(pnlReparo, "edtReparoFabricante");
    // Hidden by default; tabReparoShow shows this pair only for a tab whose ReferenciaMontadora is
    // not empty.
    lblReparoFabricante->hide();
    edtReparoFabricante->hide();
    lblReparoSubstDescont = AvisoVista(pnlReparo, "lblReparoSubstDescont", "PRODUTO SUBSTITUÍDO POR");
    pnlReparoSubst = PainelAvisoVista(pnlReparo, "pnlReparoSubst", lblReparoSubstDescont);
    imgFavReparo = EstrelaVista(pnlReparo, "imgFavReparo");
    tudo->addWidget(CabecalhoVista(pnlReparo,
                                   {{lblReparoPartNumber, edtReparoPartNumber},
                                    {lblReparoDescricao, edtReparoDescricao},
                                    {lblReparoFabricante, edtReparoFabricante}},
                                   pnlReparoSubst, imgFavReparo));

    // The pages are added in the order Peças, Observações, Referências, Informativos, and
    // Estado::PaginaDetalhe stores an index into that order, so reordering the pages changes which
    // page a saved index restores.
    pagDetReparo = new QTabWidget(pnlReparo);
    pagDetReparo->setObjectName(QStringLiteral("pagDetReparo"));
    EstiloDetalhe::Aplica(pagDetReparo->tabBar());
    tudo->addWidget(pagDetReparo, 1);

    tabRepPecas = PaginaVista(pagDetReparo, "tabRepPecas", "Peças");
    auto *linha = new QHBoxLayout(tabRepPecas);
    linha->setContentsMargins(8, 8, 8, 8);
    auto *listas = new QVBoxLayout;
    listas->addWidget(RotuloVista(tabRepPecas, "lblReparoPecas", "Peças de aplicação deste Jogo de Reparo"));
    gridReparoPecas = new GradeVista(QStringLiteral("gridReparoPecas"), tabRepPecas);
    listas->addWidget(gridReparoPecas, 1);
    listas->addWidget(RotuloVista(tabRepPecas, "lblReparoComponentes", "Componentes"));
    gridReparoComponentes = new GradeVista(QStringLiteral("gridReparoComponentes"), tabRepPecas);
    listas->addWidget(gridReparoComponentes, 1);
    linha->addLayout(listas, 1);
    imgReparo = new FotoDados(QStringLiteral("FOTO"), tabRepPecas);
    imgReparo->setObjectName(QStringLiteral("imgReparo"));
    imgReparo->setFixedSize(564, 381);
    linha->addWidget(imgReparo, 0, Qt::AlignTop);

    tabRepObs = PaginaVista(pagDetReparo, "tabRepObs", "Observações");
    // StackAll keeps both widgets visible with the notes editor, added first, on top; hiding the
    // editor for blank notes uncovers the "no notes" panel behind it.
    auto *pilha = new QStackedLayout(tabRepObs);
    pilha->setStackingMode(QStackedLayout::StackAll);
    mObsReparo = new QPlainTextEdit(tabRepObs);
    mObsReparo->setObjectName(QStringLiteral("mObsReparo"));
    mObsReparo->setReadOnly(true);
    pnlSemObsReparo = PainelVazioVista(tabRepObs, "pnlSemObsReparo", "Produto sem observações");
    pilha->addWidget(mObsReparo);
    pilha->addWidget(pnlSemObsReparo);

    tabRepReferencias = PaginaVista(pagDetReparo, "tabRepReferencias", "Referências");
    gridReparoReferencias = PaginaGradeVista(tabRepReferencias, "lblReparoReferencias",
                                        "Referência dos Fabricantes", "gridReparoReferencias");
    tabRepInfo = PaginaVista(pagDetReparo, "tabRepInfo", "Informativos");
    gridReparoInfos =
        PaginaGradeVista(tabRepInfo, "lblReparoInfos", "Informativos Relacionados", "gridReparoInfos");

    auto t = [](const char *texto) { return Traduz(QString::fromUtf8(texto)); };
    gridReparoPecas->setDataset(tReparoPecas, {{QStringLiteral("NUM_TELKA_PECA"), 12, t("Part Number")},
                                               {QStringLiteral("DESCRICAO_PECA"), 47, t("Descrição")}});
    gridReparoComponentes->setDataset(tReparoComponentes,
                                      {{QStringLiteral("NUM_TELKA"), 13, t("Part Number")},
                                       {QStringLiteral("DESCRICAO_FILHA"), 40, t("Descrição")},
                                       {QStringLiteral("QTDE"), 5, t("Qtde")}});
    gridReparoReferencias->setDataset(tReparoReferencias,
                                      {{QStringLiteral("DESCRICAO"), 40, t("Fabricante")},
                                       {QStringLiteral("NUMERO_FABRICANTE"), 60, t("Núm.Fabricante")}});
    gridReparoInfos->setDataset(tReparoInfos, {{QStringLiteral("NUMERO"), 13, t("Número")},
                                               {QStringLiteral("DESCRICAO"), 70, t("Descrição")}});
    CoresGradeVista(gridReparoPecas, {QStringLiteral("NUM_TELKA_PECA")});
    CoresGradeVista(gridReparoComponentes, {QStringLiteral("NUM_TELKA")});
    CoresGradeVista(gridReparoReferencias);
    CoresGradeVista(gridReparoInfos);
}

// Each list's scroll writes its key into its own Estado field through a member pointer; these key
// fields must match the ones tabReparoShow locates with, or restored positions miss.
void VistaReparo::conecta()
{
    connect(tReparoComponentes, &db::AbstractDataset::afterScroll, this,
            [this] { salvaPosicao(tReparoComponentes, QStringLiteral("CHAVE"), &Estado::PosComponente); });
    connect(tReparoPecas, &db::AbstractDataset::afterScroll, this,
            [this] { salvaPosicao(tReparoPecas, QStringLiteral("CHAVE_PECA"), &Estado::PosPeca); });
    connect(tReparoReferencias, &db::AbstractDataset::afterScroll, this,
            [this] { salvaPosicao(tReparoReferencias, QStringLiteral("CHAVE"), &Estado::PosReferencia); });
    connect(tReparoInfos, &db::AbstractDataset::afterScroll, this,
            [this] { salvaPosicao(tReparoInfos, QStringLiteral("CHAVE"), &Estado::PosInformativo); });
    connect(pagDetReparo, &QTabWidget::currentChanged, this, &VistaReparo::pagDetReparoChange);

    // The current kit's key goes along as the part's chaveReparo, or 0 when the panel is not in a
    // kit tab.
    connect(gridReparoPecas, &GradeVista::duploClique, this, [this] {
        TReparoTabSheet *aba = AbaComPainel();
        m_abas->AbrirPeca(tReparoPecas->fieldByName(QStringLiteral("CHAVE_PECA")).asInteger(), false,
                          aba ? aba->Chave : 0, 0);
    });
    connect(gridReparoComponentes, &GradeVista::duploClique, this, [this] {
        m_abas->AbrirComponente(
            tReparoComponentes->fieldByName(QStringLiteral("CHAVE_PECA_FILHA")).asInteger());
    });
    connect(gridReparoReferencias, &GradeVista::duploClique, this, [this] {
        m_abas->AbrirFabricante(
            tReparoReferencias->fieldByName(QStringLiteral("CHAVE_FABRICANTE")).asInteger());
    });
    // Bulletins open through the part view; without one, the double click does nothing.
    connect(gridReparoInfos, &GradeVista::duploClique, this, [this] {
        if (m_peca)
            m_peca->AbreInformativoProduto(tReparoInfos->fieldByName(QStringLiteral("CHAVE")).asInteger());
    });
    lblReparoSubstDescont->installEventFilter(this);
    imgFavReparo->installEventFilter(this);
}

// Only left-button releases are handled, and returning true consumes them. The notice opens a
// substitute only when the shown tab has a substitute key, so a click on the "not sold" notice
// falls through. The star toggles the favourite with the same type 2 that tabReparoShow passes to
// MarcaEstrela, labelled "number - description".
bool VistaReparo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        TReparoTabSheet *aba = AbaComPainel();
        if (objeto == lblReparoSubstDescont && aba && !estado(aba).ChaveSubstituto.isEmpty()) {
            m_abas->AbrirReparo(estado(aba).ChaveSubstituto.toInt(), false, 0);
            return true;
        }
        if (objeto == imgFavReparo && aba && m_listas) {
            m_listas->AlternaFavorito(imgFavReparo, 2, aba->NumTelka + QStringLiteral(" - ") + aba->Descricao,
                                      aba->Chave, QStringLiteral("Reparo"));
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

// The panel's parent is the tab it was last moved into; the result is null when that parent is not
// a kit tab, as before the first show.
TReparoTabSheet *VistaReparo::AbaComPainel() const
{
    return dynamic_cast<TReparoTabSheet *>(pnlReparo->parentWidget());
}

// Skipped while loading, so that the close, open and locate calls in tabReparoShow cannot
// overwrite saved places, and skipped for a closed list. For example, passing &Estado::PosPeca
// stores the parts list's CHAVE_PECA into that field of the shown tab.
void VistaReparo::salvaPosicao(db::AbstractDataset *dataset, const QString &campo, int Estado::*posicao)
{
    TReparoTabSheet *aba = AbaComPainel();
    if (CarregandoReparo || !aba || !dataset->isActive())
        return;
    estado(aba).*posicao = PosicaoAtual(dataset, campo);
}

// Not guarded by CarregandoReparo: during a show it stores the index just restored. Grids are
// adjusted only on the page that becomes current, since those on hidden pages are adjusted when
// their page is reached.
void VistaReparo::pagDetReparoChange(int pagina)
{
    if (TReparoTabSheet *aba = AbaComPainel())
        estado(aba).PaginaDetalhe = pagina;
    for (GradeVista *g : pagDetReparo->widget(pagina)->findChildren<GradeVista *>()) {
        AjustaBarraRolagem(g, false);
        AjustaColunasGrade(g);
    }
}

// Runs when a tab is filled from a result row. The substitute fields are set only for a positive
// CHAVE_SUBSTITUTO, so a key of 0 leaves them as they were, and the notice falls back to the sales
// check. The maker's reference is taken from the cross-reference query's current row only when the
// kit was opened from a reference search and that query has a row.
void VistaReparo::preenche(TReparoTabSheet *aba, db::AbstractDataset *linha, bool daReferencia)
{
    auto texto = [linha](const char *nome) {
        return linha->fieldByName(QString::fromLatin1(nome)).asString();
    };
    Estado &e = estado(aba);
    aba->NumTelka = texto("NUM_TELKA");
    aba->Descricao = texto("DESCRICAO");
    const int substituto = linha->fieldByName(QStringLiteral("CHAVE_SUBSTITUTO")).asInteger();
    if (substituto > 0) {
        e.ChaveSubstituto = QString::number(substituto);
        e.NumSubstituto = FormataNumeroTelka(texto("NUM_TELKA_SUBSTITUTO"));
    }
    db::Dataset *ref = m_abas->tReferenciaCruzada;
    if (daReferencia && ref->isActive() && !ref->isEmpty())
        aba->ReferenciaMontadora = ref->fieldByName(QStringLiteral("DESCRICAO_FABRICANTE")).asString() +
                                   QStringLiteral(": ") +
                                   ref->fieldByName(QStringLiteral("NUMERO_FABRICANTE")).asString();
    e.Observacoes = texto("OBSERVACOES");
    e.VendidoMercado = VendidoNoMercado(texto("VENDAS_ABR"), texto("VENDAS_ALA"));
}

// Order matters: photo, then the panel is moved and loading is flagged, the lists are reopened,
// the header and notice are set, saved rows and the saved page are restored, and only then are
// scroll saves allowed again.
void VistaReparo::tabReparoShow(TReparoTabSheet *aba)
{
    Estado &e = estado(aba);
    if (m_listas)
        m_listas->MarcaEstrela(imgFavReparo, 2, aba->Chave);

    tFotoReparo->close();
    tFotoReparo->setParam(QStringLiteral("CHAVE"), aba->Chave);
    tFotoReparo->open();
    // With no photo row or a null FOTO, the image falls back to the language-specific product
    // image in tParam, which is opened on demand.
    if (tFotoReparo->isEmpty() || tFotoReparo->fieldByName(QStringLiteral("FOTO")).isNull()) {
        if (!m_dm->tParam->isActive())
            m_dm->tParam->open();
        imgReparo->vincula(m_dm->tParam, QStringLiteral("IMG_PRODUTO_DESENV") + SufixoIdioma());
    } else {
        imgReparo->vincula(tFotoReparo, QStringLiteral("FOTO"));
    }
    imgReparo->atualiza();

    // The panel stays hidden while it moves and reloads. Fim shows it again and clears the flag
    // even if loading leaves early, and at a normal return it repeats what the two lines before
    // AjustaGradesVista already did.
    pnlReparo->hide();
    MovePainelParaAba(pnlReparo, aba);
    CarregandoReparo = true;
    // A failed query leaves the view with what it loaded, not stuck loading.
    struct Fim
    {
        VistaReparo *v;
        ~Fim()
        {
            v->pnlReparo->show();
            v->CarregandoReparo = false;
        }
    } fim{this};

    // Every list is closed before any is reopened with the new key.
    const QList<db::Dataset *> listas{tReparoComponentes, tReparoPecas, tReparoReferencias, tReparoInfos};
    for (db::Dataset *t : listas)
        t->close();
    for (db::Dataset *t : listas) {
        t->setParam(QStringLiteral("CHAVE"), aba->Chave);
        t->open();
    }

    const QString numero = FormataNumeroTelka(aba->NumTelka);
    // The tab caption becomes the formatted part number.
    m_abas->pagPrincipal->setTabText(m_abas->pagPrincipal->indexOf(aba), numero);
    edtReparoPartNumber->setText(numero);
    edtReparoDescricao->setText(aba->Descricao);
    edtReparoDescricao->setCursorPosition(0);
    // The reference that led here stays in sight.
    const bool comReferencia = !aba->ReferenciaMontadora.isEmpty();
    edtReparoFabricante->setText(aba->ReferenciaMontadora);
    lblReparoFabricante->setVisible(comReferencia);
    edtReparoFabricante->setVisible(comReferencia);
    mostraAviso(aba);

    // These restore the rows salvaPosicao saved, using the same key fields.
    tReparoComponentes->locate(QStringLiteral("CHAVE"), e.PosComponente);
    tReparoPecas->locate(QStringLiteral("CHAVE_PECA"), e.PosPeca);
    tReparoReferencias->locate(QStringLiteral("CHAVE"), e.PosReferencia);
    tReparoInfos->locate(QStringLiteral("CHAVE"), e.PosInformativo);

    mObsReparo->setPlainText(e.Observacoes);
    // Blank or whitespace-only notes hide the editor and show the empty-notes panel.
    mObsReparo->setVisible(!e.Observacoes.trimmed().isEmpty());
    const int pagina = e.PaginaDetalhe;
    pagDetReparo->setCurrentIndex(pagina);
    coresAbas(aba);
    pnlReparo->show();
    CarregandoReparo = false;
    AjustaGradesVista(pnlReparo, {gridReparoPecas, gridReparoComponentes});
    pagDetReparoChange(pagina);
}

// The notice is reset on every show because the panel is shared between tabs, and raise keeps it
// above the header widgets. A substitute takes precedence: a tab with a substitute key and
// VendidoMercado false shows the substitute text with a clickable cursor. Only a tab with no
// substitute and not sold gets the plain "not sold" text, and any other tab gets no notice.
void VistaReparo::mostraAviso(TReparoTabSheet *aba)
{
    const Estado &e = estado(aba);
    pnlReparoSubst->raise();
    pnlReparoSubst->hide();
    lblReparoSubstDescont->setToolTip(QString());
    lblReparoSubstDescont->setCursor(Qt::ArrowCursor);
    if (!e.ChaveSubstituto.isEmpty()) {
        lblReparoSubstDescont->setText(Traduz(QStringLiteral("PRODUTO SUBSTITUÍDO POR")) + QLatin1Char(' ') +
                                       e.NumSubstituto);
        lblReparoSubstDescont->setToolTip(Traduz(QStringLiteral("Clique para abrir o Produto")));
        lblReparoSubstDescont->setCursor(Qt::PointingHandCursor);
        pnlReparoSubst->show();
    } else if (!e.VendidoMercado) {
        lblReparoSubstDescont->setText(Traduz(QStringLiteral("PRODUTO NÃO COMERCIALIZADO")));
        pnlReparoSubst->show();
    }
}

// The notes page turns red with white text when the notes are not blank, and the bulletins page
// does the same when tReparoInfos has rows, which relies on that list having been reopened for
// this tab. Other pages copy the part view's tabVista colours, or are cleared without a part view.
// update repaints the bar after the property changes.
void VistaReparo::coresAbas(TReparoTabSheet *aba)
{
    QWidget *tabVista = m_peca ? m_peca->painel()->tabVista : nullptr;
    auto pinta = [tabVista](QWidget *pagina, bool vermelha) {
        pagina->setProperty("corAba", vermelha ? QVariant(QColor(255, 0, 0))
                                               : (tabVista ? tabVista->property("corAba") : QVariant()));
        pagina->setProperty("corTextoAba", vermelha
                                               ? QVariant(QColor(Qt::white))
                                               : (tabVista ? tabVista->property("corTextoAba") : QVariant()));
    };
    pinta(tabRepObs, !estado(aba).Observacoes.trimmed().isEmpty());
    pinta(tabRepInfo, !tReparoInfos->isEmpty());
    pagDetReparo->tabBar()->update();
}

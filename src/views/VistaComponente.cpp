/*
 * Builds one component panel that all component tabs share, and moves it into whichever tab is
 * shown. preenche copies a result row into the tab and its Estado. tabComponenteShow reopens the
 * tab's two usage lists (parts and repair kits), restores each list's saved row, and fills the
 * header, the notice and the notes. afterScroll saves each list's current key into the tab's
 * Estado except while a load is running. Double-clicks open the part or kit; a click on the notice
 * opens the substitute, and a click on the star toggles the favourite.
 */
#include "VistaComponente.h"
#include "ControlesVista.h"
#include "FotoDados.h"
#include "GradeVista.h"
#include "RotinasVistas.h"

#include "app/RotinasLayout.h"
#include "app/RotinasTexto.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/HistoricoFavoritos.h"
#include "search/TComponenteTabSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

VistaComponente::VistaComponente(db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas, QObject *parent)
    : QObject(parent), m_dm(dm), m_abas(abas), m_listas(listas)
{
    setObjectName(QStringLiteral("VistaComponente"));
    // The picture query runs on the image database and is renamed after it is created.
    tFotoPeca = ConsultaVista(this, dm->BancoImg, "tFotoPeca");
    tFotoPeca->setObjectName(QStringLiteral("tFotoComponente"));
    tCompPecas = ConsultaVista(this, dm->Banco, "tCompPecas");
    tCompReparos = ConsultaVista(this, dm->Banco, "tCompReparos");
    // The panel is built under the template page and is moved into each tab when that tab is
    // shown.
    montaPainel(abas->tabComponente);
    conecta();

    // The component tabs call these callbacks when a tab is shown and when a tab is filled from a
    // row.
    AreaAbas::Vista &v = abas->vista(TipoAba::Componente);
    v.aoMostrar = [this](TProdutoTabSheet *aba) {
        tabComponenteShow(static_cast<TComponenteTabSheet *>(aba));
    };
    v.preenche = [this](TProdutoTabSheet *aba, db::AbstractDataset *linha, bool) {
        preenche(static_cast<TComponenteTabSheet *>(aba), linha);
    };
}

void VistaComponente::montaPainel(QWidget *modelo)
{
    pnlComponente = PainelBranco(modelo, "pnlComponente");
    auto *tudo = new QVBoxLayout(pnlComponente);
    tudo->setContentsMargins(6, 4, 6, 4);

    edtCompPartNumber = CampoCabecalho(pnlComponente, "edtCompPartNumber");
    edtCompPartNumber->setFixedWidth(170);
    edtCompDescricao = CampoCabecalho(pnlComponente, "edtCompDescricao");
    lblCompSubstDescont = AvisoVista(pnlComponente, "lblCompSubstDescont", "COMPONENTE SUBSTITUÍDO POR");
    pnlCompSubst = PainelAvisoVista(pnlComponente, "pnlCompSubst", lblCompSubstDescont);
    imgFavComponente = EstrelaVista(pnlComponente, "imgFavComponente");
    tudo->addWidget(
        CabecalhoVista(pnlComponente,
                       {{RotuloVista(pnlComponente, "lblCompPartNumber", "Part Number"), edtCompPartNumber},
                        {RotuloVista(pnlComponente, "lblCompDescricao", "Componente"), edtCompDescricao}},
                       pnlCompSubst, imgFavComponente));

    auto *corpo = new QHBoxLayout;
    auto *listas = new QVBoxLayout;
    listas->addWidget(RotuloVista(pnlComponente, "lblComponentesPecas", "Peças de aplicação"));
    gridComponetesPecas = new GradeVista(QStringLiteral("gridComponetesPecas"), pnlComponente);
    listas->addWidget(gridComponetesPecas, 1);
    listas->addWidget(RotuloVista(pnlComponente, "lblComponentesReparos", "Jogos de Reparo"));
    gridComponetesReparos = new GradeVista(QStringLiteral("gridComponetesReparos"), pnlComponente);
    listas->addWidget(gridComponetesReparos, 1);
    lblObsComponente = RotuloVista(pnlComponente, "lblObsComponente", "Observações");
    listas->addWidget(lblObsComponente);
    mObsComponente = new QPlainTextEdit(pnlComponente);
    mObsComponente->setObjectName(QStringLiteral("mObsComponente"));
    mObsComponente->setReadOnly(true);
    mObsComponente->setMaximumHeight(120);
    listas->addWidget(mObsComponente);
    corpo->addLayout(listas, 1);
    imgPecaComponente = new FotoDados(QStringLiteral("FOTO_PECA_PESQUISA"), pnlComponente);
    imgPecaComponente->setObjectName(QStringLiteral("imgPecaComponente"));
    imgPecaComponente->setFixedSize(400, 400);
    corpo->addWidget(imgPecaComponente, 0, Qt::AlignTop);
    tudo->addLayout(corpo, 1);

    auto t = [](const char *texto) { return Traduz(QString::fromUtf8(texto)); };
    // Both usage grids show the same three columns.
    const QVector<db::GridColumn> colunas{{QStringLiteral("NUM_TELKA"), 17, t("Part Number")},
                                          {QStringLiteral("DESCRICAO"), 39, t("Descrição")},
                                          {QStringLiteral("QTDE"), 5, t("Qtde")}};
    gridComponetesPecas->setDataset(tCompPecas, colunas);
    gridComponetesReparos->setDataset(tCompReparos, colunas);
    CoresGradeVista(gridComponetesPecas, {QStringLiteral("NUM_TELKA")});
    CoresGradeVista(gridComponetesReparos, {QStringLiteral("NUM_TELKA")});
}

void VistaComponente::conecta()
{
    // Each scroll stores the row's key in the matching Estado field of the tab that holds the
    // panel.
    connect(tCompPecas, &db::AbstractDataset::afterScroll, this,
            [this] { salvaPosicao(tCompPecas, QStringLiteral("CHAVE_PECA"), &Estado::PosPeca); });
    connect(tCompReparos, &db::AbstractDataset::afterScroll, this,
            [this] { salvaPosicao(tCompReparos, QStringLiteral("CHAVE_REPARO"), &Estado::PosReparo); });
    connect(gridComponetesPecas, &GradeVista::duploClique, this, [this] {
        TComponenteTabSheet *aba = AbaComPainel();
        // The part is opened with the current component's key, or 0 when the panel is in no tab.
        m_abas->AbrirPeca(tCompPecas->fieldByName(QStringLiteral("CHAVE_PECA")).asInteger(), false, 0,
                          aba ? aba->Chave : 0);
    });
    connect(gridComponetesReparos, &GradeVista::duploClique, this, [this] {
        TComponenteTabSheet *aba = AbaComPainel();
        m_abas->AbrirReparo(tCompReparos->fieldByName(QStringLiteral("CHAVE_REPARO")).asInteger(), false,
                            aba ? aba->Chave : 0);
    });
    // The notice label and the star react to a left-button release through eventFilter.
    lblCompSubstDescont->installEventFilter(this);
    imgFavComponente->installEventFilter(this);
}

bool VistaComponente::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        TComponenteTabSheet *aba = AbaComPainel();
        // The notice opens something only when the tab has a substitute key.
        if (objeto == lblCompSubstDescont && aba && !estado(aba).ChaveSubstituto.isEmpty()) {
            m_abas->AbrirComponente(estado(aba).ChaveSubstituto.toInt());
            return true;
        }
        if (objeto == imgFavComponente && aba && m_listas) {
            m_listas->AlternaFavorito(imgFavComponente, 3,
                                      aba->NumTelka + QStringLiteral(" - ") + aba->Descricao, aba->Chave,
                                      QStringLiteral("Componente"));
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

TComponenteTabSheet *VistaComponente::AbaComPainel() const
{
    // The panel's parent is the tab it was last moved into; the cast gives null while the panel
    // sits anywhere else.
    return dynamic_cast<TComponenteTabSheet *>(pnlComponente->parentWidget());
}

void VistaComponente::salvaPosicao(db::AbstractDataset *dataset, const QString &campo, int Estado::*posicao)
{
    TComponenteTabSheet *aba = AbaComPainel();
    // While a load reopens the lists and locates their saved rows, the scrolls it causes must not
    // overwrite the positions it is restoring.
    if (CarregandoComponente || !aba || !dataset->isActive())
        return;
    // The member pointer selects PosPeca or PosReparo.
    estado(aba).*posicao = PosicaoAtual(dataset, campo);
}

void VistaComponente::preenche(TComponenteTabSheet *aba, db::AbstractDataset *linha)
{
    auto texto = [linha](const char *nome) {
        return linha->fieldByName(QString::fromLatin1(nome)).asString();
    };
    Estado &e = estado(aba);
    aba->NumTelka = texto("NUM_TELKA");
    aba->Descricao = texto("DESCRICAO");
    const int substituto = linha->fieldByName(QStringLiteral("CHAVE_SUBSTITUTO")).asInteger();
    // A key of 0 or less means no substitute, and the substitute fields are then left as they
    // were.
    if (substituto > 0) {
        e.ChaveSubstituto = QString::number(substituto);
        e.NumSubstituto = FormataNumeroTelka(texto("NUM_TELKA_SUBSTITUTO"));
    }
    e.Observacoes = texto("OBSERVACOES");
    // Reads vendasAbr or vendasAla depending on the interface language.
    e.VendidoMercado = VendidoNoMercado(texto("VENDAS_ABR"), texto("VENDAS_ALA"));
}

void VistaComponente::tabComponenteShow(TComponenteTabSheet *aba)
{
    Estado &e = estado(aba);
    if (m_listas)
        m_listas->MarcaEstrela(imgFavComponente, 3, aba->Chave);
    CarregaFiguraPeca(aba->Chave, imgPecaComponente, tFotoPeca, m_dm);
    imgPecaComponente->atualiza();

    // The panel stays hidden while it moves and is filled; Fim's destructor shows it again and
    // clears the loading flag on every exit from the block.
    pnlComponente->hide();
    MovePainelParaAba(pnlComponente, aba);
    CarregandoComponente = true;
    {
        struct Fim
        {
            VistaComponente *v;
            ~Fim()
            {
                v->pnlComponente->show();
                v->CarregandoComponente = false;
            }
        } fim{this};

        // Both lists are closed before either one is opened with the new key.
        for (db::Dataset *t : {tCompPecas, tCompReparos})
            t->close();
        for (db::Dataset *t : {tCompPecas, tCompReparos}) {
            t->setParam(QStringLiteral("CHAVE"), aba->Chave);
            t->open();
        }

        const QString numero = FormataNumeroTelka(aba->NumTelka);
        // The tab title shows the number in its display form.
        m_abas->pagPrincipal->setTabText(m_abas->pagPrincipal->indexOf(aba), numero);
        edtCompPartNumber->setText(numero);
        edtCompDescricao->setText(aba->Descricao);
        edtCompDescricao->setCursorPosition(0);
        mostraAviso(aba);

        // The saved rows are restored while CarregandoComponente is still set, so these scrolls
        // are not saved again.
        tCompPecas->locate(QStringLiteral("CHAVE_PECA"), e.PosPeca);
        tCompReparos->locate(QStringLiteral("CHAVE_REPARO"), e.PosReparo);

        // Notes that are blank or only spaces hide both the box and its label.
        const bool comNotas = !e.Observacoes.trimmed().isEmpty();
        mObsComponente->setPlainText(e.Observacoes);
        mObsComponente->setVisible(comNotas);
        lblObsComponente->setVisible(comNotas);
    }
    // The grids are fitted after the block, once Fim has shown the panel again.
    AjustaGradesVista(pnlComponente, {gridComponetesPecas, gridComponetesReparos});
}

void VistaComponente::mostraAviso(TComponenteTabSheet *aba)
{
    const Estado &e = estado(aba);
    // Raised so that the notice sits above the other header controls.
    pnlCompSubst->raise();
    pnlCompSubst->show();
    // Tooltip and cursor are reset because the panel is shared: a tab without a substitute must
    // not keep the link look left by the tab shown before it.
    lblCompSubstDescont->setToolTip(QString());
    lblCompSubstDescont->setCursor(Qt::ArrowCursor);
    if (!e.ChaveSubstituto.isEmpty()) {
        lblCompSubstDescont->setText(Traduz(QStringLiteral("PRODUTO SUBSTITUÍDO POR")) + QLatin1Char(' ') +
                                     e.NumSubstituto);
        lblCompSubstDescont->setToolTip(Traduz(QStringLiteral("Clique para abrir o Produto")));
        lblCompSubstDescont->setCursor(Qt::PointingHandCursor);
    } else {
        lblCompSubstDescont->setText(Traduz(e.VendidoMercado ? QStringLiteral("VENDIDO SEPARADAMENTE")
                                                             : QStringLiteral("NÃO VENDIDO SEPARADAMENTE")));
    }
}

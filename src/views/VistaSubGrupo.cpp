/*
 * Shows a parts subgroup: one panel is moved into each subgroup tab as it is shown and lists that
 * subgroup's parts next to a photo of the selected part. tabSubGrupoShow reloads the list with the
 * tab's Chave and returns to its saved PosPeca, with CarregandoSubGrupo blocking scroll handling
 * meanwhile. After loading, each scroll stores the row in the tab and refreshes the photo while
 * the panel is visible, and a double click opens the part.
 */
#include "VistaSubGrupo.h"
#include "ControlesVista.h"
#include "FotoDados.h"
#include "GradeVista.h"
#include "RotinasVistas.h"

#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/TSubGrupoTabSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

VistaSubGrupo::VistaSubGrupo(db::TDM *dm, AreaAbas *abas, QObject *parent)
    : QObject(parent), m_dm(dm), m_abas(abas)
{
    setObjectName(QStringLiteral("VistaSubGrupo"));
    tFamiliaSubGrupoPecas = ConsultaVista(this, dm->Banco, "tFamiliaSubGrupoPecas");
    tFotoPeca = ConsultaVista(this, dm->BancoImg, "tFotoPeca");
    tFotoPeca->setObjectName(QStringLiteral("tFotoPecaSubGrupo"));

    pnlSubGrupo = PainelBranco(abas->tabSubGrupo, "pnlSubGrupo");
    auto *tudo = new QVBoxLayout(pnlSubGrupo);
    tudo->setContentsMargins(6, 4, 6, 4);
    tudo->addWidget(RotuloVista(pnlSubGrupo, "lblDescricaoImagem", "Grupo de Peças"));
    edtDescricaoImagem = CampoCabecalho(pnlSubGrupo, "edtDescricaoImagem");
    tudo->addWidget(edtDescricaoImagem);
    tudo->addSpacing(6);

    auto *corpo = new QHBoxLayout;
    auto *lista = new QVBoxLayout;
    lista->addWidget(RotuloVista(pnlSubGrupo, "lblSubgrupoPecas", "Peças"));
    gridSubgrupoPecas = new GradeVista(QStringLiteral("gridSubgrupoPecas"), pnlSubGrupo);
    lista->addWidget(gridSubgrupoPecas, 1);
    corpo->addLayout(lista, 1);
    imgPecaSubGrupo = new FotoDados(QStringLiteral("FOTO_PECA_PESQUISA"), pnlSubGrupo);
    imgPecaSubGrupo->setObjectName(QStringLiteral("imgPecaSubGrupo"));
    imgPecaSubGrupo->setFixedSize(400, 400);
    corpo->addWidget(imgPecaSubGrupo, 0, Qt::AlignTop);
    tudo->addLayout(corpo, 1);

    auto t = [](const char *texto) { return Traduz(QString::fromUtf8(texto)); };
    gridSubgrupoPecas->setDataset(tFamiliaSubGrupoPecas,
                                  {{QStringLiteral("NUM_TELKA"), 14, t("Part Number")},
                                   {QStringLiteral("DESCRICAO"), 33, t("Descrição")},
                                   {QStringLiteral("COMPLEMENTO_SUBGRUPO"), 30, t("Complemento")}});
    CoresGradeVista(gridSubgrupoPecas, {QStringLiteral("NUM_TELKA")});

    connect(tFamiliaSubGrupoPecas, &db::AbstractDataset::afterScroll, this,
            &VistaSubGrupo::tFamiliaSubGrupoPecasAfterScroll);
    connect(gridSubgrupoPecas, &GradeVista::duploClique, this, &VistaSubGrupo::gridSubgrupoPecasDblClick);
    // Only the show handler is registered for subgroup tabs.
    abas->vista(TipoAba::SubGrupo).aoMostrar = [this](TProdutoTabSheet *aba) {
        tabSubGrupoShow(static_cast<TSubGrupoTabSheet *>(aba));
    };
}

TSubGrupoTabSheet *VistaSubGrupo::AbaComPainel() const
{
    return dynamic_cast<TSubGrupoTabSheet *>(pnlSubGrupo->parentWidget());
}

// The panel moves only when it is not already in this tab, and the photo is loaded from the saved
// PosPeca before the list reopens. Fim lives in an inner block, so the panel is visible and the
// flag is cleared before the grids are adjusted and the final scroll handler runs.
void VistaSubGrupo::tabSubGrupoShow(TSubGrupoTabSheet *aba)
{
    pnlSubGrupo->hide();
    if (pnlSubGrupo->parentWidget() != aba)
        MovePainelParaAba(pnlSubGrupo, aba);
    CarregaFiguraPeca(aba->PosPeca, imgPecaSubGrupo, tFotoPeca, m_dm);
    imgPecaSubGrupo->atualiza();
    CarregandoSubGrupo = true;
    {
        struct Fim
        {
            VistaSubGrupo *v;
            ~Fim()
            {
                v->pnlSubGrupo->show();
                v->CarregandoSubGrupo = false;
            }
        } fim{this};
        m_abas->pagPrincipal->setTabText(m_abas->pagPrincipal->indexOf(aba),
                                         AreaAbas::LegendaDescricao(aba->Descricao));
        edtDescricaoImagem->setText(aba->Descricao);
        edtDescricaoImagem->setCursorPosition(0);
        tFamiliaSubGrupoPecas->close();
        tFamiliaSubGrupoPecas->setParam(QStringLiteral("CHAVE"), aba->Chave);
        tFamiliaSubGrupoPecas->open();
        tFamiliaSubGrupoPecas->locate(QStringLiteral("CHAVE_PECA"), aba->PosPeca);
    }
    AjustaGradesVista(pnlSubGrupo, {gridSubgrupoPecas});
    // Scrolls during loading were ignored, so this call stores the row the list ended on after
    // locate and reloads the photo for it.
    tFamiliaSubGrupoPecasAfterScroll();
}

void VistaSubGrupo::tFamiliaSubGrupoPecasAfterScroll()
{
    TSubGrupoTabSheet *aba = AbaComPainel();
    if (CarregandoSubGrupo || !aba || !tFamiliaSubGrupoPecas->isActive())
        return;
    aba->PosPeca = PosicaoAtual(tFamiliaSubGrupoPecas, QStringLiteral("CHAVE_PECA"));
    // A hidden panel skips the photo, since the next show reloads it from PosPeca.
    if (pnlSubGrupo->isVisible()) {
        CarregaFiguraPeca(aba->PosPeca, imgPecaSubGrupo, tFotoPeca, m_dm);
        imgPecaSubGrupo->atualiza();
    }
}

// Keys of 0 or less open nothing.
void VistaSubGrupo::gridSubgrupoPecasDblClick()
{
    const int chave = PosicaoAtual(tFamiliaSubGrupoPecas, QStringLiteral("CHAVE_PECA"));
    if (chave > 0)
        m_abas->AbrirPeca(chave, false, 0, 0);
}

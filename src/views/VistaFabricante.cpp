/*
 * Builds the manufacturer panel once and moves that single panel to whichever manufacturer tab is
 * shown. tabFabricanteShow always refreshes the favourite star. Only when the panel sits on
 * another tab does it reparent the panel, reopen tFabricanteVeiculos with the tab's CHAVE and
 * locate the vehicle stored for that tab. During that load CarregandoFabricante is true, so the
 * afterScroll handler does not overwrite the stored position with rows passed while opening. A
 * left click on the star toggles the favourite, and a double-click on a vehicle opens its tab.
 */
#include "VistaFabricante.h"
#include "ControlesVista.h"
#include "GradeVista.h"

#include "app/RotinasLayout.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/HistoricoFavoritos.h"
#include "search/TFabricanteTabSheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

VistaFabricante::VistaFabricante(db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas, QObject *parent)
    : QObject(parent), m_abas(abas), m_listas(listas)
{
    setObjectName(QStringLiteral("VistaFabricante"));
    tFabricanteVeiculos = ConsultaVista(this, dm->Banco, "tFabricanteVeiculos");

    pnlFabricante = PainelBranco(abas->tabFabricante, "pnlFabricante");
    auto *tudo = new QVBoxLayout(pnlFabricante);
    tudo->setContentsMargins(6, 4, 6, 4);
    auto *cabecalho = new QGridLayout;
    edtFabricante = CampoCabecalho(pnlFabricante, "edtFabricante");
    imgFavFabricante = EstrelaVista(pnlFabricante, "imgFavFabricante");
    cabecalho->addWidget(RotuloVista(pnlFabricante, "lblFabricante", "Montadora"), 0, 0);
    cabecalho->addWidget(edtFabricante, 1, 0);
    cabecalho->addWidget(imgFavFabricante, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    cabecalho->setColumnStretch(0, 1);
    tudo->addLayout(cabecalho);
    tudo->addWidget(RotuloVista(pnlFabricante, "lblVeiculos", "Veículos"));
    gridVeiculos = new GradeVista(QStringLiteral("gridVeiculos"), pnlFabricante);
    tudo->addWidget(gridVeiculos, 1);
    gridVeiculos->setDataset(tFabricanteVeiculos,
                             {{QStringLiteral("DESCRICAO"), 255, Traduz(QStringLiteral("Descrição"))}});
    CoresGradeVista(gridVeiculos);

    // The position is stored against the tab that holds the panel, not the current tab. An empty
    // list stores 0.
    connect(tFabricanteVeiculos, &db::AbstractDataset::afterScroll, this, [this] {
        TFabricanteTabSheet *aba = AbaComPainel();
        if (CarregandoFabricante || !aba || !tFabricanteVeiculos->isActive())
            return;
        PosVeiculo(aba) = tFabricanteVeiculos->isEmpty()
                              ? 0
                              : tFabricanteVeiculos->fieldByName(QStringLiteral("CHAVE")).asInteger();
    });
    connect(gridVeiculos, &GradeVista::duploClique, this, [this] {
        m_abas->AbrirVeiculo(tFabricanteVeiculos->fieldByName(QStringLiteral("CHAVE")).asInteger());
    });
    imgFavFabricante->installEventFilter(this);

    // The cast assumes this hook, registered under TipoAba::Fabricante, is only given manufacturer
    // tabs.
    abas->vista(TipoAba::Fabricante).aoMostrar = [this](TProdutoTabSheet *aba) {
        tabFabricanteShow(static_cast<TFabricanteTabSheet *>(aba));
    };
}

bool VistaFabricante::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only a left-button release on the star is consumed, and only when the panel is on a
    // manufacturer tab and a favourites list exists. Every other event goes to the base filter.
    if (objeto == imgFavFabricante && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        if (TFabricanteTabSheet *aba = AbaComPainel(); aba && m_listas) {
            m_listas->AlternaFavorito(imgFavFabricante, 6, aba->Descricao, aba->Chave,
                                      QStringLiteral("Montadora"));
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

TFabricanteTabSheet *VistaFabricante::AbaComPainel() const
{
    // The panel's parent is the tab it was last moved to. The cast gives null for any parent that
    // is not a TFabricanteTabSheet.
    return dynamic_cast<TFabricanteTabSheet *>(pnlFabricante->parentWidget());
}

void VistaFabricante::tabFabricanteShow(TFabricanteTabSheet *aba)
{
    if (m_listas)
        m_listas->MarcaEstrela(imgFavFabricante, 6, aba->Chave);
    // Showing the same tab again keeps the loaded list and its current row, so only the star is
    // refreshed.
    if (pnlFabricante->parentWidget() == aba)
        return;
    pnlFabricante->hide();
    MovePainelParaAba(pnlFabricante, aba);
    CarregandoFabricante = true;
    {
        // Fim's destructor runs on every exit from the block, including an exception from open.
        // This means the panel is shown again and the loading flag is cleared even when the query
        // fails.
        struct Fim
        {
            VistaFabricante *v;
            ~Fim()
            {
                v->pnlFabricante->show();
                v->CarregandoFabricante = false;
            }
        } fim{this};
        m_abas->pagPrincipal->setTabText(m_abas->pagPrincipal->indexOf(aba),
                                         AreaAbas::LegendaDescricao(aba->Descricao));
        edtFabricante->setText(aba->Descricao);
        tFabricanteVeiculos->close();
        tFabricanteVeiculos->setParam(QStringLiteral("CHAVE"), aba->Chave);
        tFabricanteVeiculos->open();
        // locate runs while CarregandoFabricante is still true, so restoring the saved row does
        // not trigger a save.
        tFabricanteVeiculos->locate(QStringLiteral("CHAVE"), PosVeiculo(aba));
    }
    // The grid is adjusted after the block, when the panel is visible again and laid out.
    AjustaGradesVista(pnlFabricante, {gridVeiculos});
}

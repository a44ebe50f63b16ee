/*
 * Adds order and error-report buttons beside each product view's favourite star, and an order
 * context menu to the part and kit lists. Each view is looked up by type and is optional. The
 * buttons ask a callback for the shown product at click time, and the order list gets a callback
 * that opens a product's tab by its order kind and key.
 */
#include "InstalaPedidoErro.h"
#include "DadosPeca.h"
#include "GradeVista.h"
#include "VistaComponente.h"
#include "VistaPeca.h"
#include "VistaReparo.h"
#include "VistaVeiculo.h"

#include "app/RotinasTexto.h"
#include "content/ListaPedido.h"
#include "content/ModuloPedido.h"
#include "content/PaginaPedido.h"
#include "db/Dataset.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/ConsultaBusca.h"
#include "search/ModuloBusca.h"
#include "search/TComponenteTabSheet.h"
#include "search/TPecaTabSheet.h"
#include "search/TReparoTabSheet.h"
#include "search/TVeiculoTabSheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

// What a header button acts on: the product of the shown tab.
struct Produto
{
    int ordem = 0; // 0: no product shown
    int chave = 0;
    QString numero;
    QString descricao;
};

// One-letter kind for ReportaErro; every other order value, a part included, reports as "P".
const char *tipoRelato(int ordem)
{
    switch (ordem) {
    case ItemPedido::Reparo:
        return "R";
    case ItemPedido::Componente:
        return "C";
    case OrdemVeiculo:
        return "V";
    default:
        return "P";
    }
}

// Depth-first search through nested layouts for the grid that directly holds w; null when none
// does, and then no buttons are added.
QGridLayout *gradeCom(QLayout *layout, QWidget *w)
{
    if (!layout)
        return nullptr;
    if (auto *g = qobject_cast<QGridLayout *>(layout); g && g->indexOf(w) >= 0)
        return g;
    for (int i = 0; i < layout->count(); ++i) {
        if (QGridLayout *g = gradeCom(layout->itemAt(i)->layout(), w))
            return g;
    }
    return nullptr;
}

QToolButton *botao(QWidget *pai, const QString &nome, const char *texto, const char *dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    // Texts and hints are UTF-8 literals decoded here; they are not passed through Traduz.
    b->setText(QString::fromUtf8(texto));
    b->setToolTip(QString::fromUtf8(dica));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("QToolButton { color: #003a70; font-weight: bold; padding: 2px 6px; }"
                                    "QToolButton:hover { color: #0067b1; text-decoration: underline; }"));
    return b;
}

// The buttons go in a column of their own right of the star.
void botoesCabecalho(QWidget *principal, QLabel *estrela, const QString &sufixo, bool pedido,
                     std::function<Produto()> produto)
{
    QWidget *pai = estrela->parentWidget();
    QGridLayout *grade = gradeCom(pai->layout(), estrela);
    if (!grade)
        return;
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    // The star's row and row span are read so that the button column covers the same rows.
    grade->getItemPosition(grade->indexOf(estrela), &linha, &coluna, &linhas, &colunas);
    auto *caixa = new QVBoxLayout;
    caixa->setSpacing(0);
    caixa->setContentsMargins(0, 0, 0, 0);
    // Only views asked for an order get the order button; every view gets the error button.
    if (pedido) {
        QToolButton *b =
            botao(pai, QStringLiteral("btnPedido") + sufixo, "Pedido", "Adicionar à lista de pedido");
        QObject::connect(b, &QToolButton::clicked, b, [principal, produto] {
            // The product is asked for at click time, so the tab active then is used; ordem 0
            // means no tab and the click does nothing.
            const Produto p = produto();
            if (ModuloPedido *m = ModuloPedido::De(principal); m && p.ordem > 0)
                m->AdicionaAoPedido(p.ordem, p.chave);
        });
        caixa->addWidget(b);
    }
    QToolButton *e = botao(pai, QStringLiteral("btnErro") + sufixo, "Reportar erro",
                           "Reportar um erro neste item do catálogo");
    QObject::connect(e, &QToolButton::clicked, e, [principal, produto] {
        const Produto p = produto();
        if (ModuloPedido *m = ModuloPedido::De(principal); m && p.ordem > 0)
            m->ReportaErro(QString::fromLatin1(tipoRelato(p.ordem)), p.chave, p.numero,
                           p.numero.isEmpty()
                               ? p.descricao
                               : FormataNumeroTelka(p.numero) + QStringLiteral(" - ") + p.descricao);
    });
    caixa->addWidget(e);
    grade->addLayout(caixa, linha, grade->columnCount(), linhas, 1, Qt::AlignRight | Qt::AlignVCenter);
}

// A row's product: its key and whether it is a part, read from the row
// under the pointer (the user's place in the list stays).
void menuLinhas(QWidget *principal, GradeVista *grade, const char *campoChave,
                std::function<int(db::AbstractDataset *, int)> ordem)
{
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grade, &QWidget::customContextMenuRequested, grade,
                     [principal, grade, campo = QString::fromLatin1(campoChave), ordem](const QPoint &pos) {
                         db::AbstractDataset *d = grade->dataset();
                         const int linha = grade->indexAt(pos).row();
                         ModuloPedido *m = ModuloPedido::De(principal);
                         // A right-click below the last row gives -1 and shows no menu, and rows
                         // are checked against those already fetched.
                         if (!m || !d || !d->isActive() || linha < 0 || linha >= d->fetchedCount())
                             return;
                         // The key comes from the named column of the clicked row by index, read
                         // straight from the dataset.
                         const int chave = d->valueAt(linha, d->fieldIndex(campo)).toInt();
                         const int tipo = ordem(d, linha);
                         // The menu runs modally; its action holds copies of the module, kind and
                         // key read before it opened.
                         QMenu menu(grade);
                         menu.addAction(Traduz(QStringLiteral("Adicionar à lista de pedido")), grade,
                                        [m, tipo, chave] { m->AdicionaAoPedido(tipo, chave); });
                         menu.exec(grade->viewport()->mapToGlobal(pos));
                     });
}

int pelaMarca(db::AbstractDataset *d, int linha)
{
    // Only the exact text "SIM" in the PECA column marks a part; any other value gives a
    // component.
    return d->valueAt(linha, d->fieldIndex(QStringLiteral("PECA"))).toString() == QLatin1String("SIM")
               ? ItemPedido::Peca
               : ItemPedido::Componente;
}

} // namespace

void InstalaPedidoErro(QWidget *principal)
{
    VistaPeca *peca = principal->findChild<VistaPeca *>();
    VistaReparo *reparo = principal->findChild<VistaReparo *>();
    VistaComponente *componente = principal->findChild<VistaComponente *>();
    VistaVeiculo *veiculo = principal->findChild<VistaVeiculo *>();
    if (peca) {
        // The part view's star is found by object name; without it the part view has no header
        // buttons, but its list still gets the menu.
        if (auto *estrela = principal->findChild<QLabel *>(QStringLiteral("imgFavPeca")))
            botoesCabecalho(principal, estrela, QStringLiteral("Peca"), true, [peca] {
                // The part view takes its active tab, while the others take the tab that has a
                // panel.
                const TPecaTabSheet *a = peca->AbaAtiva();
                return a ? Produto{ItemPedido::Peca, a->Chave, a->NumTelka, a->Descricao} : Produto{};
            });
        if (auto *g = principal->findChild<GradeVista *>(QStringLiteral("gridPecaComponentes")))
            menuLinhas(principal, g, "CHAVE_PECA_FILHA", pelaMarca);
    }
    if (reparo) {
        botoesCabecalho(principal, reparo->imgFavReparo, QStringLiteral("Reparo"), true, [reparo] {
            const TReparoTabSheet *a = reparo->AbaComPainel();
            return a ? Produto{ItemPedido::Reparo, a->Chave, a->NumTelka, a->Descricao} : Produto{};
        });
        // In the kit view the part list's rows are always parts and the component list's rows
        // always components, so no per-row test is needed.
        menuLinhas(principal, reparo->gridReparoPecas, "CHAVE_PECA",
                   [](db::AbstractDataset *, int) { return int(ItemPedido::Peca); });
        menuLinhas(principal, reparo->gridReparoComponentes, "CHAVE_PECA_FILHA",
                   [](db::AbstractDataset *, int) { return int(ItemPedido::Componente); });
    }
    if (componente)
        botoesCabecalho(
            principal, componente->imgFavComponente, QStringLiteral("Componente"), true, [componente] {
                const TComponenteTabSheet *a = componente->AbaComPainel();
                return a ? Produto{ItemPedido::Componente, a->Chave, a->NumTelka, a->Descricao} : Produto{};
            });
    if (veiculo)
        botoesCabecalho(principal, veiculo->imgFavVeiculo, QStringLiteral("Veiculo"), false, [veiculo] {
            const TVeiculoTabSheet *a = veiculo->AbaComPainel();
            return a ? Produto{5, a->Chave, QString(), a->Descricao} : Produto{};
        });

    // A row of the order list opens its product's tab.
    ModuloPedido *pedido = ModuloPedido::De(principal);
    ModuloBusca *busca = ModuloBusca::De(principal);
    if (pedido && busca) {
        AreaAbas *abas = busca->Abas;
        pedido->Pagina->abreProduto = [abas](int ordem, int chave) {
            // Kits and components open their own tabs; every other order value opens a part tab.
            if (ordem == ItemPedido::Reparo)
                abas->AbrirReparo(chave);
            else if (ordem == ItemPedido::Componente)
                abas->AbrirComponente(chave);
            else
                abas->AbrirPeca(chave);
        };
    }
}

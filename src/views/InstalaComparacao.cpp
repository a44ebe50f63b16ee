/*
 * Builds the comparison page over the part view's assembly query and the kit view's component
 * query, then hands the part view's supersession chain a callback into that page.
 */
#include "InstalaComparacao.h"
#include "DadosPeca.h"
#include "PainelCadeiaSubstituicao.h"
#include "VistaComparacao.h"
#include "VistaPeca.h"
#include "VistaReparo.h"

#include <QPushButton>
#include <QWidget>

void InstalaComparacao(QWidget *principal, db::TDM *dm, AreaAbas *abas, Estatisticas *estatisticas,
                       VistaPeca *peca)
{
    auto *reparo = principal->findChild<VistaReparo *>();
    // Without either view nothing is created, including the chain panel and the button link.
    if (!peca || !reparo)
        return;
    auto *comparacao = new VistaComparacao(dm, abas, estatisticas, peca->dados()->tPecaMontagem,
                                           reparo->tReparoComponentes, principal);
    auto *cadeia = new PainelCadeiaSubstituicao(peca, abas, dm, principal);
    // The chain compares through this callback, so it depends on the comparison page only through
    // a function.
    cadeia->compara = [comparacao](const ProdutoComparado &antigo, const ProdutoComparado &novo) {
        comparacao->ComparaProdutos(antigo, novo);
    };
    if (auto *botao = principal->findChild<QPushButton *>(QStringLiteral("btnComparar")))
        QObject::connect(botao, &QPushButton::clicked, comparacao, &VistaComparacao::btnCompararClick);
}

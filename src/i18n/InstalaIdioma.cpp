#include "InstalaIdioma.h"

#include "ListaFrases.h"
#include "RotulosDica.h"
#include "TraducaoTela.h"
#include "TrocaIdioma.h"

#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "db/Dataset.h"

#include <QPointer>

void InstalaIdioma(TfrmPrincipal *principal, const LigacoesIdioma &ligacoes)
{
    auto *rotulos = new RotulosDica(principal);
    auto *traducao = new TraducaoTela(principal, rotulos->tLabels);
    traducao->salvaModeloBusca = ligacoes.salvaModeloBusca;
    traducao->textoPadraoBusca = ligacoes.textoPadraoBusca;
    auto *troca = new TrocaIdioma(principal);
    troca->SelecionaInicial();
    auto *lista = new ListaFrases(principal);
    lista->criaRelatorioPeca = ligacoes.criaRelatorioPeca;

    QPointer<RotulosDica> r(rotulos);
    QPointer<TraducaoTela> t(traducao);
    // Whatever another module put in the step before runs first.
    auto antes = GanchosInicio().traduzTela;
    GanchosInicio().traduzTela = [antes, r, t](QWidget *janela) {
        if (antes)
            antes(janela);
        if (!r || !t || janela != t->parent())
            return;
        r->AbreTabela();
        t->TraduzTela();
    };
}

/*
 * Wires the language screens onto a main window by chaining closures into the start-up hooks.
 * InstalaModuloIdioma adds a janelaCriada step that, for each TfrmPrincipal created, calls
 * InstalaIdioma and makes the tooltip editor. InstalaIdioma builds the tooltip labels, the
 * translation pass, the language switch and the phrase list, all parented to the window, and
 * chains a traduzTela step that reopens tLabels before translating. Each chained step runs the
 * step it replaced first.
 */
#include "InstalaIdioma.h"

#include "ListaFrases.h"
#include "RotulosDica.h"
#include "TfrmLabel.h"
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

    // QPointer lets the hook, which can outlive these objects, see that they were destroyed and
    // then do nothing.
    QPointer<RotulosDica> r(rotulos);
    QPointer<TraducaoTela> t(traducao);
    // Whatever another module put in the step before runs first.
    auto antes = GanchosInicio().traduzTela;
    GanchosInicio().traduzTela = [antes, r, t](QWidget *janela) {
        if (antes)
            antes(janela);
        // The hook is shared by every window, so it acts only for the window these objects belong
        // to.
        if (!r || !t || janela != t->parent())
            return;
        r->AbreTabela();
        t->TraduzTela();
    };
}

void InstalaModuloIdioma(const LigacoesIdioma &ligacoes)
{
    // The hooks are chained: installing twice would install the screens twice.
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    auto antes = GanchosInicio().janelaCriada;
    GanchosInicio().janelaCriada = [antes, ligacoes](QWidget *janela) {
        if (antes)
            antes(janela);
        auto *principal = qobject_cast<TfrmPrincipal *>(janela);
        if (!principal)
            return;
        InstalaIdioma(principal, ligacoes);
        // The tooltip editor is made once, at program start.
        new TfrmLabel(principal);
    };
}

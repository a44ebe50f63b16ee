#include "ModuloVistas.h"
#include "InstalaComparacao.h"
#include "InstalaVistaPeca.h"
#include "InstalaVistasProdutos.h"
#include "VistaPeca.h"

#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "search/ModuloBusca.h"

void ModuloVistas::Instala()
{
    // The hooks are chained: installing twice would run every step twice.
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    StartupHooks &g = GanchosInicio();
    const auto antes = g.ajustaBusca;
    // After the search module has made its lists, and still before the
    // screen translation rewrites the views' queries into the language.
    g.ajustaBusca = [antes](QWidget *p) {
        if (antes)
            antes(p);
        auto *principal = static_cast<TfrmPrincipal *>(p);
        if (ModuloBusca *busca = ModuloBusca::De(principal); busca && !Peca(principal)) {
            VistaPeca *peca = InstalaVistaPeca(principal, principal->DM, busca->Abas, busca->Listas);
            InstalaVistasProdutos(principal, principal->DM, busca->Abas, busca->Listas, peca);
            InstalaComparacao(principal, principal->DM, busca->Abas, busca->Est, peca);
        }
    };
}

VistaPeca *ModuloVistas::Peca(QWidget *principal)
{
    return principal ? principal->findChild<VistaPeca *>() : nullptr;
}

/*
 * Hooks the part sheet and the order form onto the main window when searching is set up. Instala
 * chains one handler onto the ajustaBusca startup hook. A static flag makes later calls add
 * nothing.
 */
#include "ModuloImpressao.h"
#include "FormularioPedido.h"
#include "ImpressaoPeca.h"

#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "views/ModuloVistas.h"

void ModuloImpressao::Instala()
{
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    StartupHooks &g = GanchosInicio();
    EncadeiaGancho(g.ajustaBusca, [](QWidget *p) {
        auto *principal = static_cast<TfrmPrincipal *>(p);
        // The Peca check keeps a second run of the hook from adding another ImpressaoPeca.
        if (VistaPeca *vista = ModuloVistas::Peca(principal); vista && !Peca(principal))
            new ImpressaoPeca(principal, vista, principal->DM);
        FormularioPedido::Instala(principal);
    });
}

ImpressaoPeca *ModuloImpressao::Peca(QWidget *principal)
{
    return principal ? principal->findChild<ImpressaoPeca *>() : nullptr;
}

#include "ModuloImpressao.h"
#include "CapturaRodape.h"
#include "FormularioPedido.h"
#include "ImpressaoPeca.h"
#include "TfrmExportar.h"

#include "app/HomePanel.h"
#include "app/MainFrame.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "content/Estatisticas.h"
#include "views/ModuloVistas.h"

#include <QPushButton>

namespace {

// "Imprimir Catálogo": counted as option 7, then the export window for this
// one press.
void btnImprimirCatalogoClick(TfrmPrincipal *principal)
{
    if (auto *est = principal->findChild<Estatisticas *>())
        est->ContaOpcao(7);
    TfrmExportar frm(principal->DM, principal);
    frm.ModoCatalogo = true;
    frm.exec();
}

} // namespace

void ModuloImpressao::Instala()
{
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    StartupHooks &g = GanchosInicio();
    EncadeiaGancho(g.ajustaBusca, [](QWidget *p) {
        auto *principal = static_cast<TfrmPrincipal *>(p);
        if (VistaPeca *vista = ModuloVistas::Peca(principal); vista && !Peca(principal))
            new ImpressaoPeca(principal, vista, principal->DM);
        FormularioPedido::Instala(principal);
        if (!principal->findChild<CapturaRodape *>()) {
            new CapturaRodape(principal, principal->Moldura->pnlCapturar);
            QObject::connect(principal->Inicio->btnImprimirCatalogo, &QPushButton::clicked, principal,
                             [principal] { btnImprimirCatalogoClick(principal); });
        }
    });
}

ImpressaoPeca *ModuloImpressao::Peca(QWidget *principal)
{
    return principal ? principal->findChild<ImpressaoPeca *>() : nullptr;
}

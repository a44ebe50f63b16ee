/*
 * Creates the picture page, the picture family view and the vehicle search on the main window,
 * then links them: the group drop-down goes to the tab workspace and the quick search, and the
 * home buttons, when found by name, open their pages.
 */
#include "InstalaVistasBusca.h"
#include "BuscaVeiculos.h"
#include "PaginaImagens.h"
#include "VistaSubGrupo.h"

#include "app/StartupHooks.h"
#include "search/AreaAbas.h"
#include "search/BuscaRapida.h"
#include "search/ModuloBusca.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

void InstalaVistasBusca(QWidget *principal, db::TDM *dm, ModuloBusca *busca)
{
    auto *imagens = new PaginaImagens(dm, busca->Abas, busca->Est, principal);
    // No pointer to the family view is kept here.
    new VistaSubGrupo(dm, busca->Abas, principal);
    auto *veiculos = new BuscaVeiculos(dm, busca->Abas, busca->Est, principal);
    // Every page change and every search hides the group drop-down.
    busca->Abas->setPainelBuscaImagens(imagens->pnlBuscaImg);
    // The quick search can be absent; only the tab workspace then hides the drop-down.
    if (busca->Busca)
        busca->Busca->setPainelBuscaImagens(imagens->pnlBuscaImg);

    if (auto *b = principal->findChild<QPushButton *>(QStringLiteral("btnBuscaImagens")))
        QObject::connect(b, &QPushButton::clicked, imagens, &PaginaImagens::btnBuscaImagensClick);
    if (auto *b = principal->findChild<QPushButton *>(QStringLiteral("btnBuscaVeiculos")))
        QObject::connect(b, &QPushButton::clicked, veiculos, &BuscaVeiculos::btnBuscaVeiculosClick);
    // The window's message hook turns a click on the find panel into this.
    QPointer<BuscaVeiculos> alvo(veiculos);
    // The guarded pointer turns the hook into a no-op once the vehicle search is destroyed.
    GanchosInicio().btnFindClick = [alvo] {
        if (alvo)
            alvo->btnFindClick();
    };
}

#include "Programa.h"

#include "app/TfrmPrincipal.h"
#include "db/TDM.h"
#include "i18n/InstalaIdioma.h"
#include "search/ModuloBusca.h"
#include "views/ModuloVistas.h"

Programa::Programa()
{
    // Every screen above the main window hooks into its creation steps, so
    // they are installed before it is made.
    ModuloBusca::Instala();
    ModuloVistas::Instala();
    InstalaModuloIdioma();
    dm = std::make_unique<db::TDM>();
    principal = std::make_unique<TfrmPrincipal>(dm.get());
}

Programa::~Programa()
{
    principal.reset();
    dm.reset();
}

#include "Programa.h"

#include "app/TfrmPrincipal.h"
#include "db/TDM.h"
#include "i18n/InstalaIdioma.h"
#include "i18n/TfrmLabel.h"
#include "print/ImpressaoPeca.h"
#include "print/ModuloImpressao.h"
#include "print/TfrmPrintPeca.h"
#include "search/ModuloBusca.h"
#include "views/ModuloVistas.h"

Programa::Programa()
{
    // The search and the views hook into the window's creation steps, so
    // they are installed before it is made.
    ModuloBusca::Instala();
    ModuloVistas::Instala();
    ModuloImpressao::Instala();
    dm = std::make_unique<db::TDM>();
    principal = std::make_unique<TfrmPrincipal>(dm.get());
    LigacoesIdioma ligacoes;
    TfrmPrincipal *p = principal.get();
    ligacoes.criaRelatorioPeca = [p]() -> QWidget * {
        ImpressaoPeca *impressao = ModuloImpressao::Peca(p);
        return impressao ? impressao->frmPrintPeca() : nullptr;
    };
    InstalaIdioma(p, ligacoes);
    editorRotulos = std::make_unique<TfrmLabel>(principal.get());
}

Programa::~Programa()
{
    editorRotulos.reset();
    principal.reset();
    dm.reset();
}

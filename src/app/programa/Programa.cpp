#include "Programa.h"

#include "app/TfrmPrincipal.h"
#include "content/ModuloConteudo.h"
#include "db/TDM.h"
#include "i18n/InstalaIdioma.h"
#include "i18n/Traduz.h"
#include "print/ImpressaoPeca.h"
#include "print/ModuloImpressao.h"
#include "print/TfrmPrintPeca.h"
#include "search/ModuloBusca.h"
#include "update/ModuloAtualizacao.h"
#include "views/ModuloVistas.h"

Programa::Programa()
{
    // Every screen above the main window hooks into its creation steps, so
    // they are installed before it is made.
    ModuloBusca::Instala();
    ModuloVistas::Instala();
    ModuloConteudo::Instala();
    ModuloImpressao::Instala();
    LigacoesIdioma ligacoes;
    // The phrase list lists the part sheet's report labels.
    ligacoes.criaRelatorioPeca = []() -> QWidget * {
        ImpressaoPeca *impressao = ModuloImpressao::Peca(JanelaPrincipal());
        return impressao ? impressao->NovaJanelaRelatorio() : nullptr;
    };
    InstalaModuloIdioma(ligacoes);
    ModuloAtualizacao::Instala();
    dm = std::make_unique<db::TDM>();
    principal = std::make_unique<TfrmPrincipal>(dm.get());
}

Programa::~Programa()
{
    principal.reset();
    dm.reset();
}

#include "ModuloConteudo.h"

#include "ConteudoInicio.h"
#include "Estatisticas.h"
#include "Informativos.h"
#include "InformativosMercado.h"
#include "LinksTexto.h"
#include "ModuloPedido.h"
#include "PaginaAjuda.h"
#include "PaginaSobre.h"

#include "app/HomePanel.h"
#include "app/MainFrame.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "db/TDM.h"

void ModuloConteudo::Instala()
{
    // The hooks are chained: installing twice would run every step twice.
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    InstalaEm(GanchosInicio());
}

void ModuloConteudo::InstalaEm(StartupHooks &g)
{
    // Before the market rewrite and the language pass, which both work on
    // the bulletin queries and the content controls made here.
    EncadeiaGancho(g.preparaVistas, [](QWidget *p) {
        if (!De(p))
            new ModuloConteudo(static_cast<TfrmPrincipal *>(p));
    });
    ModuloPedido::InstalaEm(g);
    // Right after the language pass: the content in its language, then the
    // bulletin lists.
    EncadeiaGancho(g.carregaInformativos, [](QWidget *p) {
        if (ModuloConteudo *m = De(p)) {
            m->Carrega();
            m->Info->AtualizaInformativos();
        }
    });
}

ModuloConteudo *ModuloConteudo::De(QWidget *principal)
{
    return principal ? principal->findChild<ModuloConteudo *>(QStringLiteral("ModuloConteudo"),
                                                              Qt::FindDirectChildrenOnly)
                     : nullptr;
}

ModuloConteudo::ModuloConteudo(TfrmPrincipal *principal) : QObject(principal), m_principal(principal)
{
    setObjectName(QStringLiteral("ModuloConteudo"));
    MainFrame *moldura = principal->Moldura;
    db::AbstractDataset *param = principal->DM->tParam;
    Links = new LinksTexto(this);
    Info = new Informativos(principal, principal->DM, moldura->pagPrincipal, moldura->btnInformativos,
                            moldura->Notify);
    Sobre = new PaginaSobre(moldura->pagPrincipal, moldura->btnSobre, param, Links, this);
    Ajuda = new PaginaAjuda(moldura->pagPrincipal, moldura->btnAjuda, moldura->btnVoltar, moldura->ckVirtual,
                            param, Links, this);
    Inicio = new ConteudoInicio(principal->Inicio->imgBtn, principal->Inicio->imgTec, moldura->Label10, param,
                                this);
    const auto conta = [this](int opcao) { contaOpcao(opcao); };
    Info->contaOpcao = conta;
    Sobre->contaOpcao = conta;
    Ajuda->contaOpcao = conta;
    Inicio->contaOpcao = conta;
    Info->Mercado->contaInfomer = [this](int n) { contaInfomer(n); };
}

void ModuloConteudo::Carrega()
{
    Info->Mercado->Carrega();
    Sobre->Carrega();
    Ajuda->Carrega();
}

void ModuloConteudo::contaOpcao(int opcao)
{
    // The statistics belong to the search module, made at the same step.
    if (auto *est = m_principal->findChild<Estatisticas *>())
        est->ContaOpcao(opcao);
}

void ModuloConteudo::contaInfomer(int n)
{
    if (auto *est = m_principal->findChild<Estatisticas *>())
        est->ContaInfomer(n);
}

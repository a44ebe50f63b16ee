#include "ModuloVistas.h"
#include "InstalaComparacao.h"
#include "InstalaPedidoErro.h"
#include "InstalaVistaPeca.h"
#include "InstalaVistasBusca.h"
#include "InstalaVistasProdutos.h"
#include "VistaPeca.h"

#include "app/RotinasLayout.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "content/Informativos.h"
#include "content/ModuloConteudo.h"
#include "search/ModuloBusca.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTableView>
#include <QTimer>

void ModuloVistas::Instala()
{
    // The hooks are chained: installing twice would run every step twice.
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    StartupHooks &g = GanchosInicio();
    // After the search module has made its lists, and still before the
    // screen translation rewrites the views' queries into the language.
    EncadeiaGancho(g.ajustaBusca, [](QWidget *p) {
        auto *principal = static_cast<TfrmPrincipal *>(p);
        if (ModuloBusca *busca = ModuloBusca::De(principal); busca && !Peca(principal)) {
            VistaPeca *peca = InstalaVistaPeca(principal, principal->DM, busca->Abas, busca->Listas);
            InstalaVistasProdutos(principal, principal->DM, busca->Abas, busca->Listas, peca);
            InstalaVistasBusca(principal, principal->DM, busca);
            // The bulletin lists of the part and kit views open through the
            // bulletins page, which keeps the read list.
            if (ModuloConteudo *conteudo = ModuloConteudo::De(principal)) {
                Informativos *info = conteudo->Info;
                peca->abreInformativoProduto = [info](int chave) { info->AbreInformativoProduto(chave); };
            }
            InstalaComparacao(principal, principal->DM, busca->Abas, busca->Est, peca);
            InstalaPedidoErro(principal);
        }
    });
    EncadeiaGancho(g.ajustaGrades, [](QWidget *p) { AjustaGrades(p); });
}

void ModuloVistas::AjustaGrades(QWidget *principal)
{
    // The grids of the part, kit, component, vehicle and manufacturer views
    // and of the pages the other screens add under these names.
    static const char *const nomes[] = {
        "gridVeiculosPeca", "gridPecaComponentes",   "gridPecaReferencias",   "gridPecaReparos",
        "gridPecaInfos",    "gridReparoPecas",       "gridReparoComponentes", "gridReparoReferencias",
        "gridReparoInfos",  "gridComponetesPecas",   "gridComponetesReparos", "gridPecasVeiculo",
        "gridVeiculos",     "gridSubgrupoPecas",     "gridInformativos",      "gridInformativosMercado",
        "gridBuscaVeiculo", "gridBuscaVeiculoPecas", "gridCompara1",          "gridCompara2"};
    // The new widths reach the grids through their layouts, which settle
    // after the resize: the fitting runs once they have.
    QPointer<QWidget> janela(principal);
    QTimer::singleShot(0, principal, [janela] {
        if (!janela)
            return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const char *nome : nomes) {
            const auto grades = janela->findChildren<QTableView *>(QString::fromLatin1(nome));
            for (QTableView *g : grades) {
                if (g->isVisible())
                    AjustaColunasGrade(g);
            }
        }
    });
}

VistaPeca *ModuloVistas::Peca(QWidget *principal)
{
    return principal ? principal->findChild<VistaPeca *>() : nullptr;
}

/*
 * Creates the kit, component, vehicle and manufacturer views on the main window; only the kit view
 * is given the part view, and none of the four pointers is kept.
 */
#include "InstalaVistasProdutos.h"
#include "VistaComponente.h"
#include "VistaFabricante.h"
#include "VistaReparo.h"
#include "VistaVeiculo.h"

#include <QWidget>

void InstalaVistasProdutos(QWidget *principal, db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas,
                           VistaPeca *peca)
{
    new VistaReparo(dm, abas, listas, peca, principal);
    new VistaComponente(dm, abas, listas, principal);
    new VistaVeiculo(dm, abas, listas, principal);
    new VistaFabricante(dm, abas, listas, principal);
}

#pragma once

class AreaAbas;
class HistoricoFavoritos;
class QWidget;
class VistaPeca;

namespace db {
class TDM;
}

// Creates the repair-kit, component, vehicle and manufacturer views on the
// main window and plugs them into the tab workspace next to the part view.
void InstalaVistasProdutos(QWidget *principal, db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas,
                           VistaPeca *peca);

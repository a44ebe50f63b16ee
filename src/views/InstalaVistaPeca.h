#pragma once

class AreaAbas;
class HistoricoFavoritos;
class QWidget;
class VistaPeca;

namespace db {
class TDM;
}

// Creates the part view on the main window and plugs it into the tab
// workspace: part tabs then open, show and keep their place through it.
VistaPeca *InstalaVistaPeca(QWidget *principal, db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas);

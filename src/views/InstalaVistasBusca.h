#pragma once

class ModuloBusca;
class QWidget;

namespace db {
class TDM;
}

// Creates the picture page, the picture family view and the vehicle search
// on the main window, plugs them into the tab workspace and gives the home
// buttons "Busca por Imagens" and "Busca por Veículos" their pages.
void InstalaVistasBusca(QWidget *principal, db::TDM *dm, ModuloBusca *busca);

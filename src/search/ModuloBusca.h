#pragma once

#include <QObject>

class AreaAbas;
class BuscaRapida;
class Estatisticas;
class HistoricoFavoritos;
class TfrmPrincipal;
class QWidget;

// Puts the quick search, the tab workspace, history and favourites and the
// usage statistics into the main window, each at the start-up step that
// needs it. Instala() is called once, before the main window is made.
class ModuloBusca : public QObject
{
    Q_OBJECT
public:
    static void Instala();
    // The module of a main window (null before its creation step).
    static ModuloBusca *De(QWidget *principal);

    explicit ModuloBusca(TfrmPrincipal *principal);

    Estatisticas *Est = nullptr;
    AreaAbas *Abas = nullptr;
    BuscaRapida *Busca = nullptr;
    HistoricoFavoritos *Listas = nullptr;

private:
    void abreListas();
    void bancoPronto();

    TfrmPrincipal *m_principal;
};

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Where the start-up and shutdown of the main window call the screens built
// around it (search, views, bulletins, translation, statistics, updates).
// Each screen puts its routine in place before the main window is created;
// an empty entry is skipped.
struct StartupHooks
{
    // Creation: remembered sizes and colours of the picture pages and views.
    std::function<void(QWidget *principal)> preparaVistas;
    // Maintenance lock check; true when it found a lock and ran the closing
    // screen. iniciando: the "starting" variant, else "running".
    std::function<bool(bool iniciando)> checaManutencao;
    // Creates the update window owned by the main window.
    std::function<void(QWidget *principal)> criaAtualizacao;
    // One tick of the network update check (TimerAtuRede).
    std::function<void(QWidget *principal)> timerAtuRede;
    // Columns of the search grid and the part view's spacers.
    std::function<void(QWidget *principal)> ajustaBusca;

    // Database start-up: tooltip labels and the one-time screen translation.
    std::function<void(QWidget *principal)> traduzTela;
    // Bulletin list and unread count.
    std::function<void(QWidget *principal)> carregaInformativos;
    // Click statistics dataset.
    std::function<void(QWidget *principal)> abreClicks;
    // Records the program and database version for the statistics.
    std::function<void(const QString &versao)> registraVersao;

    // Window resize: the grid-fitting timer and the grids of the views.
    std::function<void(QWidget *principal)> ajustaGrades;
    // Closing: sends the collected usage statistics.
    std::function<void(QWidget *principal)> enviaEstatisticas;
    // A click on the vehicle search's find panel.
    std::function<void()> btnFindClick;

    // The window is made (after its creation steps): the screens that need
    // the whole window, such as the language screens, put themselves on it.
    std::function<void(QWidget *principal)> janelaCriada;
    // A restart of the program (the language switch) passes these arguments
    // on to the new copy: the product tabs that are open.
    std::function<QStringList(QWidget *principal)> argumentosReinicio;
};

// The hooks the main window calls; filled before it is created.
StartupHooks &GanchosInicio();

// Puts depois into the hook after what another screen put there before.
template <typename F, typename G> void EncadeiaGancho(F &gancho, G depois)
{
    F antes = gancho;
    gancho = [antes, depois](auto &&...args) {
        if (antes)
            antes(args...);
        depois(args...);
    };
}

#pragma once

#include <QString>

#include <functional>

class QWidget;
class TfrmPrincipal;

// What the language screens need from screens they do not link against.
// Every entry may stay empty.
struct LigacoesIdioma
{
    // The quick search takes its template from tBusca (after each save).
    std::function<void()> salvaModeloBusca;
    // The quick search learns its translated prompt text.
    std::function<void(const QString &)> textoPadraoBusca;
    // A new part-sheet report window for the phrase list.
    std::function<QWidget *()> criaRelatorioPeca;
};

// Puts the language screens on the main window: the language switch on the
// footer, the tooltip labels with their pop-up entry and editor, the phrase
// list of the internal-database panel, and the one-time translation pass as
// the start-up's traduzTela step (which also opens tLabels). Call it right
// after the window is created, before the message loop runs.
void InstalaIdioma(TfrmPrincipal *principal, const LigacoesIdioma &ligacoes = {});

// Makes every main window created from now on receive the language screens
// and the tooltip editor, through the window's "made" start-up hook. Call it
// once, before the main window is made; later calls do nothing.
void InstalaModuloIdioma(const LigacoesIdioma &ligacoes = {});

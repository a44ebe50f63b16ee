#pragma once

// Puts the update window into the main window: created at its creation
// step, run by the main window's TimerAtu and by its "Atualização" button.
// Instala() is called once, before the main window is made.
class TfrmAtualizacao;
class TfrmPrincipal;

namespace ModuloAtualizacao {
void Instala();
// Creates the update window of a main window and connects it.
TfrmAtualizacao *Liga(TfrmPrincipal *principal);
} // namespace ModuloAtualizacao

#pragma once

// Puts the updates into the main window: the update window, created at its
// creation step and run by its TimerAtu and its "Atualização" button; the
// lock check of its start-up and of TimerSair; the network update run by
// TimerAtuRede. Instala() is called once, before the main window is made.
class TfrmAtualizacao;
class TfrmPrincipal;

namespace ModuloAtualizacao {
void Instala();
// Creates the update window of a main window and connects it.
TfrmAtualizacao *Liga(TfrmPrincipal *principal);
} // namespace ModuloAtualizacao

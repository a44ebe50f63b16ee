#pragma once

class QWidget;

// When the user is offered the e-mail window: once, on the second start of
// a local installation that has no valid address yet. Whatever the answer
// ("Gravar", or closing it: not now), it is not offered again; the answer is
// remembered in "EmailOferta.sis" beside the program. Where that file cannot
// be written the window is never offered, so a read-only installation is not
// asked on every start.
namespace ofertaemail {

// The rule itself: inicios counts this start.
bool DeveOferecer(int inicios, bool jaOferecido, bool bancoLocal, bool temEmailValido);

// Counts this start and, when the rule says so, shows TfrmEmail modally
// over the window. Returns true when it was shown.
bool OfereceEmail(QWidget *janela);

} // namespace ofertaemail

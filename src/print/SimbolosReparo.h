#pragma once

#include <QColor>
#include <QPicture>

// The part sheet's ten repair-kit symbols: kit n (1 to 10) always has the
// same shape and colour, so a row's symbols and the legend read together.
constexpr int kSimbolosReparo = 10;

// The symbol of kit n as a vector drawing in a square box, on the
// background (none when invalid).
QPicture SimboloReparo(int n, const QColor &fundo = QColor());

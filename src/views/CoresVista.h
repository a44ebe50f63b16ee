#pragma once

#include <QColor>

// The colour settings of the product views, fixed at start.
struct CoresVista
{
    QColor CorLinhaSelecionada{193, 216, 249};
    QColor CorReparo{195, 250, 190};
    QColor CorAvulso{255, 255, 160};
    QColor CorReparoSelecionado{195, 250, 190};
    QColor CorFonteSelecionada{0, 80, 160};
    QColor CorFundoSelecionado{255, 255, 255};
};

// The program's one set of view colours.
inline CoresVista &Cores()
{
    static CoresVista cores;
    return cores;
}

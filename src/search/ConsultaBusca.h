#pragma once

// The quick search's query and the small rules around it: the design text of
// tBusca, the LIKE pattern of a typed text, the display text of a result row and the colours of the kinds.

#include <QColor>
#include <QString>

// Kinds of a search, history or favourite row (column ORDEM).
enum OrdemBusca
{
    OrdemPeca = 1,
    OrdemReparo = 2,
    OrdemComponente = 3,
    OrdemReferencia = 4,
    OrdemVeiculo = 5,
    OrdemFabricante = 6
};

// The design text of tBusca: seven branches joined by UNION ALL, with the
// market markers, the '%1%1%' placeholder and 'X_IDIOMA'. This is the one
// place the search query is written.
QString TextoConsultaBusca();

// The placeholder the search box shows while empty.
QString TextoPadraoBuscaProjeto();

// The longest text the search takes: its pattern goes through the
// database's accent-stripping procedure, whose text is VARCHAR(3000), with
// a "%" on each side.
constexpr int kTamanhoMaximoBusca = 2998;

// The LIKE pattern of a typed text: blanks become "%", "%" around it, single
// quotes removed. «valvula rele» gives «%valvula%rele%». A text longer than
// kTamanhoMaximoBusca is cut there.
QString PadraoBusca(const QString &texto);

// What the grid shows in TEXTO: for parts and kits the raw number inside the
// text is replaced by its grouped form; other kinds unchanged.
QString TextoExibicaoBusca(const QString &texto, const QString &info1, int ordem);

// Background of a kind (the row's kind label, the product tab): a cross
// reference takes the part's colour when it points to a part ("PE"), else
// the kit's. Invalid for an unknown kind.
QColor CorTipoBusca(int ordem, const QString &infoColuna = {});

#pragma once

// Elements the reports share: the catalogue's colours, captions in a given
// size, weight and colour, and the coloured rule across the body.

#include <QColor>
#include <QRectF>
#include <QString>

class ReportBand;
class ReportLabel;
class ReportPageNumber;
class ReportShape;

namespace relatorio {

// The titles' blue and the grey of the secondary texts.
inline const QColor kAzul(16, 89, 167);
inline const QColor kTextoCinza(68, 68, 68);

// A colour left invalid keeps the label's own.

ReportLabel *rotulo(ReportBand *b, const char *nome, const QRectF &g, const QString &texto, qreal pontos = 8,
                    bool negrito = false, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter,
                    const QColor &cor = QColor());
// The top right corner of a page header, in grey: version, print time and
// page number one under the other.
struct CantoPagina
{
    ReportLabel *versao;
    ReportLabel *dataHora;
    ReportPageNumber *pagina;
};
CantoPagina cantoPagina(ReportBand *b, const char *nomeVersao, const char *nomeDataHora,
                        const char *nomePagina, const QString &versao, const QString &impresso,
                        const QString &pagina);
// A horizontal line across the 190 mm body at y.
ReportShape *linha(ReportBand *b, const char *nome, qreal y, const QColor &cor, qreal espessura);

} // namespace relatorio

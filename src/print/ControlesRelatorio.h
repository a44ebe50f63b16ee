#pragma once

// Elements the reports share: the catalogue's colours, captions in a given
// size, weight and colour, and the coloured rule across the body.

#include <QColor>
#include <QRectF>
#include <QString>

class ReportBand;
class ReportLabel;
class ReportShape;

namespace relatorio {

// The titles' blue and the grey of the secondary texts.
inline const QColor kAzul(16, 89, 167);
inline const QColor kTextoCinza(68, 68, 68);

// A colour left invalid keeps the label's own.

ReportLabel *rotulo(ReportBand *b, const char *nome, const QRectF &g, const QString &texto, qreal pontos = 8,
                    bool negrito = false, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter,
                    const QColor &cor = QColor());
// A horizontal line across the 190 mm body at y.
ReportShape *linha(ReportBand *b, const char *nome, qreal y, const QColor &cor, qreal espessura);

} // namespace relatorio

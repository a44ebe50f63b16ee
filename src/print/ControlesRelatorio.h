#pragma once

// Elements the reports share: captions in a given size and weight, and the
// coloured rule across the body.

#include <QColor>
#include <QRectF>
#include <QString>

class ReportBand;
class ReportLabel;
class ReportShape;

namespace relatorio {

ReportLabel *rotulo(ReportBand *b, const char *nome, const QRectF &g, const QString &texto, qreal pontos = 8,
                    bool negrito = false, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter);
// A horizontal line across the 190 mm body at y.
ReportShape *linha(ReportBand *b, const char *nome, qreal y, const QColor &cor, qreal espessura);

} // namespace relatorio

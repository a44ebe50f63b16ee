#include "ControlesRelatorio.h"
#include "ReportBand.h"
#include "ReportElements.h"

namespace relatorio {

ReportLabel *rotulo(ReportBand *b, const char *nome, const QRectF &g, const QString &texto, qreal pontos,
                    bool negrito, Qt::Alignment a, const QColor &cor)
{
    auto *l = b->add<ReportLabel>(QString::fromLatin1(nome), g);
    l->setText(texto);
    l->font.setPointSizeF(pontos);
    l->font.setBold(negrito);
    l->alignment = a;
    if (cor.isValid())
        l->color = cor;
    return l;
}

ReportShape *linha(ReportBand *b, const char *nome, qreal y, const QColor &cor, qreal espessura)
{
    auto *s = b->add<ReportShape>(QString::fromLatin1(nome), QRectF(0, y, 190, 0));
    s->kind = ReportShape::HorizontalLine;
    s->pen = cor;
    s->penWidth = espessura;
    return s;
}

} // namespace relatorio

/*
 * Adds ready-made elements to a report band: a label with size, weight, alignment and optional
 * colour; the grey three-line corner of a page header; and a horizontal rule. Each element is
 * created through the band's add with the given name and geometry.
 */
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

CantoPagina cantoPagina(ReportBand *b, const char *nomeVersao, const char *nomeDataHora,
                        const char *nomePagina, const QString &versao, const QString &impresso,
                        const QString &pagina)
{
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    CantoPagina c;
    // The lines stack at 0, 3.8 and 7.6 in a 65-wide box starting at 125, so the block ends at
    // 190, the body's right edge.
    c.versao = rotulo(b, nomeVersao, {125, 0, 65, 3.8}, versao, 7, false, direita, kTextoCinza);
    c.dataHora = rotulo(b, nomeDataHora, {125, 3.8, 65, 3.8}, impresso, 7, false, direita, kTextoCinza);
    c.pagina = b->add<ReportPageNumber>(QString::fromLatin1(nomePagina), {125, 7.6, 65, 3.8});
    c.pagina->setText(pagina);
    c.pagina->font.setPointSizeF(7);
    c.pagina->alignment = direita;
    c.pagina->color = kTextoCinza;
    return c;
}

ReportShape *linha(ReportBand *b, const char *nome, qreal y, const QColor &cor, qreal espessura)
{
    // Zero height and width 190 span the body of an A4 page with 10 mm side margins (210 − 10 −
    // 10).
    auto *s = b->add<ReportShape>(QString::fromLatin1(nome), QRectF(0, y, 190, 0));
    s->kind = ReportShape::HorizontalLine;
    s->pen = cor;
    s->penWidth = espessura;
    return s;
}

} // namespace relatorio

/*
 * Draws the report elements on a painter, turning their millimetre geometry into dots through the
 * context's dotsPerMm. A stretching label wraps its text and keeps that wrapping until the text,
 * geometry, font or resolution changes, so its height, its pieces and each line it draws all come
 * from one layout. Its piece 0 is the background and piece k is wrapped line k-1, the order
 * paintPiece relies on. Other elements draw whole in one paint call, and the page number is a
 * label whose shown text adds the page.
 */
#include "ReportElements.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QTextLayout>

#include <cmath>

ReportLabel::ReportLabel(QObject *parent) : ReportElement(parent)
{
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSizeF(8);
}

int ReportLabel::flags() const
{
    // The alignment flags plus Qt::TextWordWrap when wordWrap is set, in the form
    // QPainter::drawText takes.
    return int(alignment) | (wordWrap ? Qt::TextWordWrap : 0);
}

qreal ReportLabel::neededHeight(const ReportContext &c) const
{
    // A label that does not stretch keeps its set height, however long its text.
    if (!autoStretch)
        return geometry.height();
    const auto l = lines(c);
    // The last line's bottom is measured from the label's top, and the set height is the floor.
    // Example: top 10 mm with three 4 mm lines gives 22 - 10 = 12 mm; with a set height of 15 mm
    // the result stays 15.
    return std::max(geometry.height(), l.isEmpty() ? 0 : l.last().first.bottom() - geometry.top());
}

QList<QPair<QRectF, QString>> ReportLabel::lines(const ReportContext &c) const
{
    // One static picture is the paint device for every label's layout and metrics, so line spacing
    // is measured on it before being divided by dotsPerMm.
    static QPicture dispositivo;
    const QString t = shownText(c);
    Wrapped &w = m_wrapped;
    // The kept wrapping is reused only when all four inputs match; a change in any of them lays
    // the text out again.
    if (w.dotsPerMm == c.dotsPerMm && w.geometry == geometry && w.text == t && w.font == font)
        return w.lines;
    QList<QPair<QRectF, QString>> r;
    // Each '\n' becomes QChar::LineSeparator so QTextLayout breaks there. The swap is one
    // character for one, so textStart offsets still index t at the mid call below.
    QTextLayout layout(QString(t).replace(QLatin1Char('\n'), QChar::LineSeparator), font, &dispositivo);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(opcao);
    const qreal largura = geometry.width() * c.dotsPerMm;
    const QFontMetricsF fm(font, &dispositivo);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        linha.setLineWidth(largura);
        const QString texto = t.mid(linha.textStart(), linha.textLength());
        // Each line box spans the label's width and one line spacing in height, placed y dots
        // below the top and converted to millimetres. trimmed() drops the spaces and separator
        // left at a break.
        r.append({QRectF(geometry.left(), geometry.top() + y / c.dotsPerMm, geometry.width(),
                         fm.lineSpacing() / c.dotsPerMm),
                  texto.trimmed()});
        y += fm.lineSpacing();
    }
    layout.endLayout();
    w = {t, geometry, font, c.dotsPerMm, r};
    return r;
}

QList<ReportPiece> ReportLabel::pieces(const ReportContext &c) const
{
    if (!autoStretch)
        return ReportElement::pieces(c);
    // Piece 0 covers the whole stretched height and is not atomic, so the background may be
    // clipped across pages. Each later piece is one line and is atomic, so a line is never split
    // between pages.
    QList<ReportPiece> r{{geometry.top(), geometry.top() + neededHeight(c), false}};
    for (const auto &[caixa, texto] : lines(c))
        r.append({caixa.top(), caixa.bottom(), true});
    return r;
}

void ReportLabel::paintPiece(QPainter &p, const ReportContext &c, int index) const
{
    if (!autoStretch) {
        paint(p, c);
        return;
    }
    if (index == 0) {
        if (background.isValid()) {
            QRectF caixa = c.toDots(geometry);
            caixa.setHeight(neededHeight(c) * c.dotsPerMm);
            p.fillRect(caixa, background);
        }
        return;
    }
    // value() returns an empty pair for an index past the last line, so such a piece draws
    // nothing.
    const auto linha = lines(c).value(index - 1);
    p.setFont(font);
    p.setPen(color);
    // The box is exactly one line tall, so the vertical alignment gives way to AlignTop while the
    // horizontal alignment is kept.
    p.drawText(c.toDots(linha.first), int(alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop, linha.second);
}

void ReportLabel::paint(QPainter &p, const ReportContext &c) const
{
    QRectF caixa = c.toDots(geometry);
    if (autoStretch)
        caixa.setHeight(neededHeight(c) * c.dotsPerMm);
    if (background.isValid())
        p.fillRect(caixa, background);
    p.setFont(font);
    p.setPen(color);
    // When stretching, the vertical alignment is removed so the text starts at the top of the
    // grown box.
    p.drawText(caixa, autoStretch ? flags() & ~Qt::AlignVertical_Mask : flags(), shownText(c));
}

QString ReportPageNumber::shownText(const ReportContext &c) const
{
    // The label text is a prefix; for example "Página " on page 3 shows "Página 3".
    return text() + QString::number(c.pageNumber);
}

void ReportImage::paint(QPainter &p, const ReportContext &c) const
{
    const QRectF caixa = c.toDots(geometry);
    if (!drawing.isNull()) {
        const QRect r = drawing.boundingRect();
        p.translate(caixa.topLeft());
        // The picture's bounding rect is scaled onto the box. A 64×64 drawing in a 128×128-dot box
        // is drawn at scale 2, shifted by -topLeft so the rect's corner meets the box's corner.
        p.scale(caixa.width() / r.width(), caixa.height() / r.height());
        p.drawPicture(-r.topLeft(), drawing);
        return;
    }
    if (image.isNull())
        return;
    if (stretch) {
        p.drawImage(caixa, image);
        return;
    }
    // Without stretch, the image keeps its pixel size and is centred on the box, so it can reach
    // past the box's edges.
    QRectF alvo(QPointF(), QSizeF(image.size()));
    alvo.moveCenter(caixa.center());
    p.drawImage(alvo, image);
}

void ReportShape::paint(QPainter &p, const ReportContext &c) const
{
    const QRectF caixa = c.toDots(geometry);
    // Pen width is given in millimetres: 0.2 mm at 96/25.4 dots per mm is about 0.76 dots. Flat
    // caps stop lines exactly at the box edges.
    QPen caneta = pen.isValid() ? QPen(pen, penWidth * c.dotsPerMm) : QPen(Qt::NoPen);
    caneta.setCapStyle(Qt::FlatCap);
    p.setPen(caneta);
    p.setBrush(brush.isValid() ? QBrush(brush) : QBrush(Qt::NoBrush));
    switch (kind) {
    case Rectangle:
        p.drawRect(caixa);
        break;
    case HorizontalLine:
        p.drawLine(caixa.topLeft(), caixa.topRight());
        break;
    case VerticalLine:
        p.drawLine(caixa.topLeft(), caixa.bottomLeft());
        break;
    }
}

#include "ExplodedFigure.h"

#include "DemoRandom.h"
#include "PngEncoder.h"
#include "ShapePainter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tools {

QSize ExplodedFigure::fitProportional(const QSize &picture, const QSize &box)
{
    const int w = picture.width(), h = picture.height(), bw = box.width(), bh = box.height();
    if (h - bh < w - bw)
        return QSize(bw, int(std::nearbyint(double(h) / w * bw)));
    if (w - bw < h - bh)
        return QSize(int(std::nearbyint(double(w) / h * bh)), bh);
    return box;
}

ExplodedFigure::ExplodedFigure(const FigureRecipe &recipe)
    : m_recipe(recipe), m_size(recipe.width, recipe.height),
      m_reference(fitProportional(m_size, QSize(ReferenceWidth, ReferenceHeight)))
{
    layout();
}

void ExplodedFigure::layout()
{
    DemoRandom rnd(m_recipe.seed);
    std::vector<FigureItem> all = m_recipe.members;
    for (int i = 0; i < m_recipe.loose; ++i)
        all.push_back({ItemShape::ORing, 1});
    for (int i = 0; i < m_recipe.outside; ++i)
        all.push_back({ItemShape::Body, 1});
    // Items that do not belong to the set keep their own shapes from the
    // seed so that neighbouring figures differ.
    for (size_t i = m_recipe.members.size(); i < all.size(); ++i) {
        static const ItemShape loose[] = {ItemShape::ORing, ItemShape::Washer, ItemShape::Diaphragm,
                                          ItemShape::Spring};
        static const ItemShape outside[] = {ItemShape::Connector, ItemShape::Bushing, ItemShape::Body};
        all[i].shape = i < m_recipe.members.size() + size_t(m_recipe.loose) ? loose[rnd.between(0, 3)]
                                                                            : outside[rnd.between(0, 2)];
    }

    const int n = std::max<int>(1, int(all.size()));
    const double w = m_size.width(), h = m_size.height();
    const double margin = std::min(w, h) * 0.05;
    int cols = std::max(1, int(std::lround(std::sqrt(n * w / h))));
    const int rows = (n + cols - 1) / cols;
    cols = (n + rows - 1) / rows;
    const double cw = (w - 2 * margin) / cols, ch = (h - 2 * margin) / rows;
    // Callout label size on the picture.
    const double bw = CalloutWidth * w / m_reference.width(), bh = CalloutHeight * h / m_reference.height();

    for (int i = 0; i < int(all.size()); ++i) {
        const int r = i / cols;
        // Rows alternate direction, like an exploded view folded into lines.
        const int c = (r % 2 == 0) ? i % cols : cols - 1 - i % cols;
        const QRectF cell(margin + c * cw, margin + r * ch, cw, ch);
        const double side = std::min(cw - 2.5 * bw, ch - 2.5 * bh) * (0.8 + 0.2 * rnd.unit());
        const double aspect = all[size_t(i)].shape == ItemShape::SubAssembly ? 1.6 : 0.8 + 0.5 * rnd.unit();
        QSizeF itemSize(side * std::sqrt(aspect), side / std::sqrt(aspect));
        itemSize = itemSize.boundedTo(QSizeF(cw - 2.5 * bw, ch - 2.5 * bh));
        QRectF rect(QPointF(0, 0), itemSize);
        rect.moveCenter(cell.center() +
                        QPointF((rnd.unit() - 0.5) * bw * 0.5, (rnd.unit() - 0.5) * bh * 0.5));

        Placed placed{all[size_t(i)].shape, rnd.between(0, 7), rect, {}, {}};
        const int count = std::clamp(all[size_t(i)].callouts, 1, 2);
        for (int k = 0; k < count; ++k) {
            // First callout above right of the item, a second below left.
            const double pad = std::min(bw, bh) * 0.4;
            QRectF box = k == 0 ? QRectF(cell.right() - bw - pad, cell.top() + pad, bw, bh)
                                : QRectF(cell.left() + pad, cell.bottom() - bh - pad, bw, bh);
            placed.boxes.push_back(box);
            const int left = std::clamp(int(std::floor(box.left() * m_reference.width() / w)), 0,
                                        m_reference.width() - CalloutWidth);
            const int top = std::clamp(int(std::floor(box.top() * m_reference.height() / h)), 0,
                                       m_reference.height() - CalloutHeight);
            placed.callouts.push_back(QPoint(top, left));
        }
        m_items.push_back(placed);
    }
    // Centre lines through each row.
    for (int r = 0; r < rows; ++r) {
        const int first = r * cols, last = std::min(n, first + cols) - 1;
        if (first > last || first >= int(m_items.size()))
            continue;
        const QRectF a = m_items[size_t(first)].rect, b = m_items[size_t(last)].rect;
        m_axes.push_back(QLineF(std::min(a.center().x(), b.center().x()) - cw * 0.3, a.center().y(),
                                std::max(a.center().x(), b.center().x()) + cw * 0.3, b.center().y()));
    }
}

QImage ExplodedFigure::render() const
{
    QImage image(m_size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double unit = std::max(1.0, m_size.width() / 600.0);
    p.setPen(QPen(Qt::black, unit));
    p.drawRect(QRectF(unit, unit, m_size.width() - 2 * unit, m_size.height() - 2 * unit));
    p.setPen(QPen(QColor(110, 110, 110), unit, Qt::DashDotLine));
    for (const QLineF &axis : m_axes)
        p.drawLine(axis);

    ShapePainter painter(p, ShapePainter::Style::Line);
    for (const Placed &item : m_items) {
        painter.draw(item.shape, item.rect, item.variant);
        for (const QRectF &box : item.boxes) {
            // Leader from the item's outline to the label's spot; the catalogue
            // lays its numbered label over the small frame.
            const QPointF target = box.center();
            const QPointF from = item.rect.center();
            QLineF leader(from, target);
            const double inside = std::min(item.rect.width(), item.rect.height()) * 0.35;
            leader.setP1(leader.pointAt(std::min(0.9, inside / std::max(1.0, leader.length()))));
            p.setPen(QPen(Qt::black, unit * 0.8));
            p.drawLine(leader);
            p.setBrush(Qt::white);
            p.drawEllipse(leader.p1(), unit * 1.8, unit * 1.8);
            p.setPen(QPen(Qt::black, std::max(1.5, unit)));
            p.setBrush(Qt::white);
            p.drawRect(box);
        }
    }
    p.end();
    return image;
}

QByteArray ExplodedFigure::png() const
{
    // Everything is drawn in greys, so one channel is the grey value; taking
    // it directly is much faster than a colour-managed conversion.
    const QImage rgb = render();
    QImage gray(rgb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = gray.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = uchar(qGreen(in[x]));
    }
    return PngEncoder::encodeGray(gray);
}

} // namespace tools

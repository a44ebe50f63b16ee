#pragma once

#include "CatalogueModel.h"

#include <QByteArray>
#include <QLineF>
#include <QPoint>
#include <QRectF>
#include <QSize>

#include <vector>

namespace tools {

// An exploded drawing made from a recipe: where each item sits on the
// picture, where its callouts go, and the picture itself. Callout positions
// are given on the reference display the catalogue stores them for: the
// picture fitted into 487 x 470, top (X column) and left (Y column) of the
// 13 x 11 callout label.
class ExplodedFigure
{
public:
    static constexpr int ReferenceWidth = 487;
    static constexpr int ReferenceHeight = 470;
    static constexpr int CalloutWidth = 13;
    static constexpr int CalloutHeight = 11;

    // The catalogue's picture fit: compares how far each side exceeds the
    // box, not the aspect ratios; rounds halves to even.
    static QSize fitProportional(const QSize &picture, const QSize &box);

    explicit ExplodedFigure(const FigureRecipe &recipe);

    QSize size() const { return m_size; }
    QSize reference() const { return m_reference; }
    int itemCount() const { return int(m_items.size()); }
    ItemShape shape(int item) const { return m_items[size_t(item)].shape; }
    // Reference-display positions (x = top, y = left) of every callout of item i.
    const std::vector<QPoint> &callouts(int item) const { return m_items[size_t(item)].callouts; }

    QImage render() const;
    QByteArray png() const;

private:
    struct Placed
    {
        ItemShape shape;
        int variant;
        QRectF rect;
        std::vector<QRectF> boxes; // callout labels on the picture
        std::vector<QPoint> callouts;
    };

    void layout();

    FigureRecipe m_recipe;
    QSize m_size;
    QSize m_reference;
    std::vector<Placed> m_items;
    std::vector<QLineF> m_axes;
};

} // namespace tools

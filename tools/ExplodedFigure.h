#pragma once

#include "CatalogueModel.h"

#include <QByteArray>
#include <QLineF>
#include <QPoint>
#include <QPolygonF>
#include <QRectF>
#include <QSize>

#include <vector>

namespace tools {

// An exploded drawing made from a recipe: the main body in the middle, the
// runs of items pulled out from it along dash-dot axes, a leader from each
// item to its callout, the callouts numbered clockwise around the drawing.
// Callout positions are given on the reference display the catalogue stores
// them for: the picture fitted into 487 x 470, top (X column) and left
// (Y column) of the 13 x 11 callout label.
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
    // Where an item goes when its run is put together, innermost first:
    // pistons and springs before seals, seals before covers, covers before
    // screws.
    static int assemblyRank(ItemShape shape);

    explicit ExplodedFigure(const FigureRecipe &recipe);

    QSize size() const { return m_size; }
    QSize reference() const { return m_reference; }
    int itemCount() const { return int(m_items.size()); }
    ItemShape shape(int item) const { return m_items[size_t(item)].shape; }
    // Reference-display positions (x = top, y = left) of every callout of item i.
    const std::vector<QPoint> &callouts(int item) const { return m_items[size_t(item)].callouts; }
    // On the picture: the callout labels of item i and the leaders to them
    // (from the item, square off the axis, then to the label's frame), in
    // the same order as callouts().
    const std::vector<QRectF> &labels(int item) const { return m_items[size_t(item)].boxes; }
    const std::vector<QPolygonF> &leaders(int item) const { return m_items[size_t(item)].leaders; }

    QImage render() const;
    QByteArray png() const;

private:
    struct Placed
    {
        ItemShape shape;
        int variant;
        std::vector<QRectF> rects; // one per drawn instance
        double angle = 0;          // rotation of the drawing inside each rect
        std::vector<QRectF> boxes; // callout labels on the picture
        std::vector<QPolygonF> leaders;
        std::vector<QPoint> callouts;
    };
    enum class Run
    {
        Up,
        Right,
        Down,
        Left
    };

    // Lays the items out in runCount runs, with at least minRows rows of
    // labels in each band; false when the labels had to be squeezed closer
    // than they should. unit is the main body's height.
    bool layout(int runCount, int minRows, double &unit);

    FigureRecipe m_recipe;
    QSize m_size;
    QSize m_reference;
    std::vector<Placed> m_items;
    std::vector<QLineF> m_axes;
};

} // namespace tools

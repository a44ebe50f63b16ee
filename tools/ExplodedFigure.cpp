/*
 * Builds an exploded catalogue figure from a recipe and draws it. The constructor turns the recipe
 * into items: members in order first, then random loose and outside parts. It tries each way of
 * folding the recipe's runs with one or two label rows, then runs layout again for the winner,
 * because every layout call overwrites the items' rectangles, labels, leaders and the axes. layout
 * places the body, lays each run outward from it, spreads the labels into the top and bottom bands
 * and the side columns, and converts their boxes to reference-display callouts. render and png
 * only read that stored state.
 */
#include "ExplodedFigure.h"

#include "DemoRandom.h"
#include "PngEncoder.h"
#include "ShapePainter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tools {

namespace {

// An item's drawing size relative to the main body's height; axial items
// are drawn along the explosion axis they sit on (a screw points at the body).
struct Extent
{
    // Sizes are multiples of unit. An axial item's height is its length along its axis, so
    // horizontal runs measure it by height rather than width.
    double width, height;
    bool axial;
};

Extent extentOf(ItemShape s)
{
    switch (s) {
    case ItemShape::Body:
        return {1.45, 1.25, false};
    case ItemShape::Housing:
        return {1.55, 1.25, false};
    case ItemShape::SubAssembly:
        return {0.9, 0.6, false};
    case ItemShape::Chamber:
        return {0.8, 0.8, false};
    case ItemShape::Cover:
        return {0.9, 0.4, true};
    case ItemShape::Piston:
        return {0.55, 0.55, true};
    case ItemShape::Spring:
        return {0.45, 0.6, true};
    case ItemShape::ORing:
        return {0.6, 0.3, true};
    case ItemShape::Diaphragm:
        return {0.8, 0.3, true};
    case ItemShape::Washer:
        return {0.35, 0.2, true};
    case ItemShape::Screw:
        return {0.2, 0.45, true};
    case ItemShape::Nut:
        return {0.28, 0.28, false};
    case ItemShape::Rod:
        return {0.25, 0.7, true};
    case ItemShape::Seat:
        return {0.45, 0.3, true};
    case ItemShape::Filter:
        return {0.5, 0.5, true};
    case ItemShape::Connector:
        return {0.4, 0.4, false};
    case ItemShape::Lever:
        return {0.6, 0.4, false};
    case ItemShape::Bushing:
        return {0.3, 0.35, true};
    case ItemShape::Coil:
        return {0.5, 0.5, false};
    case ItemShape::Cable:
        return {0.6, 0.4, false};
    case ItemShape::Sensor:
        return {0.3, 0.5, true};
    case ItemShape::Gauge:
        return {0.5, 0.5, false};
    case ItemShape::Count:
        break;
    }
    // Shapes with no case, Count included, fall back to a 0.5 square that is not axial.
    return {0.5, 0.5, false};
}

// Pushes sorted label positions apart by step within [lo, hi]; false when
// they do not fit.
bool spread(std::vector<double> &pos, double lo, double hi, double step)
{
    const int n = int(pos.size());
    if (n == 0)
        return true;
    // With n labels there are n - 1 pitches, and the 1e-9 keeps an exact fit from failing on
    // rounding. When they do not fit, the pitch shrinks so the labels span exactly lo to hi.
    const bool fits = (n - 1) * step <= hi - lo + 1e-9;
    if (!fits)
        step = n > 1 ? (hi - lo) / (n - 1) : step;
    // The forward pass puts each position at or after lo and at least one step after the previous
    // one, and the backward pass pulls them under hi. Pulling down can take the first label below
    // lo, so the last pass restores lo, which then wins over hi. Example: {10, 12, 50} in [0, 100]
    // with step 15 becomes {10, 25, 50}.
    for (int i = 0; i < n; ++i)
        pos[size_t(i)] = std::max(pos[size_t(i)], i ? pos[size_t(i - 1)] + step : lo);
    for (int i = n - 1; i >= 0; --i)
        pos[size_t(i)] = std::min(pos[size_t(i)], i < n - 1 ? pos[size_t(i + 1)] - step : hi);
    for (int i = 0; i < n; ++i)
        pos[size_t(i)] = std::max(pos[size_t(i)], i ? pos[size_t(i - 1)] + step : lo);
    // The result says whether the requested step fitted; the positions are set either way.
    return fits;
}

} // namespace

// Example: 1000 x 800 into 487 x 470 exceeds by 513 in width and 330 in height, so the width
// becomes 487 and the height round(800 / 1000 * 487) = 390. A picture smaller than the box is
// scaled up by the same rule.
QSize ExplodedFigure::fitProportional(const QSize &picture, const QSize &box)
{
    const int w = picture.width(), h = picture.height(), bw = box.width(), bh = box.height();
    if (h - bh < w - bw)
        return QSize(bw, int(std::nearbyint(double(h) / w * bw)));
    if (w - bw < h - bh)
        return QSize(int(std::nearbyint(double(w) / h * bh)), bh);
    // Equal excess on both sides returns the box itself, whatever the picture's aspect.
    return box;
}

// Ranks run from 0 to 8 and several shapes share a rank. Screw, Nut and Count reach the default.
int ExplodedFigure::assemblyRank(ItemShape shape)
{
    switch (shape) {
    case ItemShape::Piston:
    case ItemShape::Rod:
        return 0;
    case ItemShape::Spring:
    case ItemShape::Seat:
    case ItemShape::Filter:
        return 1;
    case ItemShape::Diaphragm:
    case ItemShape::Coil:
    case ItemShape::Sensor:
    case ItemShape::Chamber:
    case ItemShape::SubAssembly:
        return 2;
    case ItemShape::Lever:
    case ItemShape::Bushing:
        return 3;
    case ItemShape::ORing:
    case ItemShape::Gauge:
        return 4;
    case ItemShape::Cover:
    case ItemShape::Housing:
    case ItemShape::Body:
        return 5;
    case ItemShape::Cable:
    case ItemShape::Connector:
        return 6;
    case ItemShape::Washer:
        return 7;
    default:
        return 8; // screws and nuts close the run
    }
}

// m_reference is computed from m_size, which works because m_size is declared before it.
ExplodedFigure::ExplodedFigure(const FigureRecipe &recipe)
    : m_recipe(recipe), m_size(recipe.width, recipe.height),
      m_reference(fitProportional(m_size, QSize(ReferenceWidth, ReferenceHeight)))
{
    // All random draws below come from this generator, seeded with the recipe's seed and used in a
    // fixed order.
    DemoRandom rnd(m_recipe.seed);
    // Kit items the assembly does not list are small wear parts; items that
    // are not part of the set are what it mounts on.
    static const ItemShape loose[] = {ItemShape::ORing, ItemShape::Washer, ItemShape::Diaphragm,
                                      ItemShape::Spring};
    static const ItemShape outside[] = {ItemShape::Connector, ItemShape::Bushing, ItemShape::Nut};
    // Members come first and keep the recipe's order, so item i below memberCount is recipe member
    // i. layout relies on this and on item 0 being the main body. Each item's variant comes from
    // between(0, 7) and is passed to ShapePainter.
    for (const FigureItem &f : m_recipe.members)
        m_items.push_back({f.shape, rnd.between(0, 7), {}, 0, {}, {}, {}});
    // The loose and outside counts only add items, with shapes picked from the tables above.
    for (int i = 0; i < m_recipe.loose; ++i)
        m_items.push_back({loose[rnd.between(0, 3)], rnd.between(0, 7), {}, 0, {}, {}, {}});
    for (int i = 0; i < m_recipe.outside; ++i)
        m_items.push_back({outside[rnd.between(0, 2)], rnd.between(0, 7), {}, 0, {}, {}, {}});
    // With no items at all, a lone body is added so item 0 exists.
    if (m_items.empty())
        m_items.push_back({ItemShape::Body, 0, {}, 0, {}, {}, {}});
    // Runs that cannot be laid out in their own direction join their
    // neighbours: up with right, down with left.
    // Of the ways to fold the runs, the one whose labels fit with the
    // largest drawing.
    const int most = std::clamp(int(m_recipe.runs.size()), 1, 4);
    // The starting values lose to any first trial, because unit > -1.15 holds for it.
    int best = most;
    bool bestFits = false;
    double bestUnit = -1;
    int bestRows = 1;
    // Trials run from the most runs down to one, and try one label row before two.
    for (int runs = most; runs >= 1; --runs)
        for (int rows = 1; rows <= 2; ++rows) {
            double unit = 0;
            const bool fits = layout(runs, rows, unit);
            // A fitting layout beats any that does not. Otherwise a later trial needs a unit 15%
            // larger to win, so more runs and single rows are kept unless they cost much drawing
            // size. Example: 4 runs fit at unit 30 and 3 runs fit at 33; 33 is not above 34.5, so
            // 4 runs stay.
            if ((fits && !bestFits) || (fits == bestFits && unit > bestUnit * 1.15))
                best = runs, bestRows = rows, bestFits = fits, bestUnit = unit;
        }
    double unit = 0;
    // This runs again because the last trial, not the best one, left its placement in m_items and
    // m_axes.
    layout(best, bestRows, unit);
}

bool ExplodedFigure::layout(int runCount, int minRows, double &unitOut)
{
    const int memberCount = int(m_recipe.members.size());
    const int count = int(m_items.size());
    // Run lengths after the main body; a recipe without runs has one.
    std::vector<int> lengths(m_recipe.runs.begin(), m_recipe.runs.end());
    // The runs are used only when they are non-empty, none is negative and they add up to every
    // member after the body. Otherwise all members go into one run.
    if (lengths.empty() || std::accumulate(lengths.begin(), lengths.end(), 0) != memberCount - 1 ||
        std::any_of(lengths.begin(), lengths.end(), [](int l) { return l < 0; }))
        lengths = {std::max(0, memberCount - 1)};
    // Example with runCount 2: {2, 3, 1, 4} becomes {2, 3, 5} and then {5, 5}. Folding only
    // happens from sizes 4 and 3; anything still too long collapses into one run.
    if (int(lengths.size()) > runCount) {
        // Down folds into left, then up into right.
        if (lengths.size() == 4)
            lengths = {lengths[0], lengths[1], lengths[2] + lengths[3]};
        if (int(lengths.size()) > runCount && lengths.size() == 3)
            lengths = {lengths[0] + lengths[1], lengths[2]};
        if (int(lengths.size()) > runCount)
            lengths = {std::accumulate(lengths.begin(), lengths.end(), 0)};
    }
    // The role of run r depends on how many runs remain. Up and Down only appear with three or
    // four runs.
    static const std::vector<Run> roles[] = {{Run::Right},
                                             {Run::Right, Run::Left},
                                             {Run::Up, Run::Right, Run::Left},
                                             {Run::Up, Run::Right, Run::Down, Run::Left}};
    const std::vector<Run> &role = roles[lengths.size() - 1];
    // stack is indexed by Run's value. Items are numbered from 1 consecutively through the runs,
    // so numbers rise along each run away from the body.
    std::vector<int> stack[4];
    int next = 1;
    for (size_t r = 0; r < lengths.size(); ++r)
        for (int k = 0; k < lengths[r]; ++k)
            stack[int(role[r])].push_back(next++);
    // Extras join the last role's run after its members, so they sit farthest out. That run is
    // Left with two or more runs and Right with one.
    for (int i = memberCount; i < count; ++i) // loose and outside items at the far end
        stack[int(role.back())].push_back(i);
    auto &up = stack[int(Run::Up)], &right = stack[int(Run::Right)], &down = stack[int(Run::Down)],
         &left = stack[int(Run::Left)];

    const double W = m_size.width(), H = m_size.height();
    // These are picture pixels per reference pixel; label sizes and margins are given on the
    // reference display and scaled by them. Example: a 974 x 940 picture fits to 487 x 470, so sx
    // = sy = 2.
    const double sx = W / m_reference.width(), sy = H / m_reference.height();
    const double bw = CalloutWidth * sx, bh = CalloutHeight * sy;
    const double fx = 1.5 * sx, fy = 1.5 * sy; // label frame outside the label
    // Each margin is 5 reference pixels plus the frame.
    const double mX = 5 * sx + fx, mY = 5 * sy + fy;
    // The label pitch is a label plus 5 reference pixels of gap across, or 4 down.
    const double stepX = bw + 5 * sx, stepY = bh + 4 * sy;

    auto callouts = [&](int i) {
        // This is the number of drawn instances: members ask for 1 or 2, and anything else is
        // drawn once.
        return std::clamp(i < memberCount ? m_recipe.members[size_t(i)].callouts : 1, 1, 2);
    };
    auto sum = [&](const std::vector<int> &items, auto f) {
        double s = 0;
        for (int i : items)
            s += f(i);
        return s;
    };
    // Size along and across the axis, in body heights, of all instances.
    auto along = [&](int i, bool horizontal) {
        const Extent e = extentOf(m_items[size_t(i)].shape);
        const double a = horizontal ? (e.axial ? e.height : e.width) : e.height;
        // A pair on a horizontal run sits one behind the other, so it takes 2.05 lengths.
        return horizontal && callouts(i) > 1 ? a * 2.05 : a;
    };
    // The gap between neighbouring items, in the same units as the extents.
    const double gap = 0.18;
    // The body's own label goes to the top band when there is no up run, and to the left column
    // otherwise.
    const int topCount = int(sum(right, callouts)) + (up.empty() ? 1 : 0);
    const int bottomCount = int(sum(left, callouts));
    // Labels of the up (down) run take the top band's left (the bottom
    // band's right) part away.
    const double bandWidth = W - 2 * mX;
    // Example: with sx = 2, bandWidth is 948 and stepX 36, so 30 top labels need 1080 and get two
    // rows. A minRows of 2 forces two rows anyway.
    const int rowsTop = std::max(minRows, topCount * stepX > bandWidth * (up.empty() ? 1 : 0.55) ? 2 : 1);
    const int rowsBottom =
        std::max(minRows, bottomCount * stepX > bandWidth * (down.empty() ? 1 : 0.55) ? 2 : 1);
    // topBand is the bottom edge of the top labels, and bottomBand is the top edge of the bottom
    // labels.
    const double topBand = mY + rowsTop * stepY, bottomBand = H - mY - rowsBottom * stepY;
    // 2.5 label heights are kept between each band and the drawing for the leaders.
    const double drawTop = topBand + 2.5 * bh, drawBottom = bottomBand - 2.5 * bh;
    const double drawLeft = mX, drawRight = W - mX;

    // Two staggered rows let neighbouring labels sit at 55% of the pitch.
    const double stepTop = rowsTop > 1 ? stepX * 0.55 : stepX,
                 stepBottom = rowsBottom > 1 ? stepX * 0.55 : stepX;
    bool fits = true;

    // Each item takes its drawing's length and a gap along its axis, and at
    // least most of the room its labels need, so the leaders stay short.
    auto length = [&](int i, Run run) { return along(i, run == Run::Right || run == Run::Left) + gap; };
    // This is the minimum slot in pixels. Horizontal runs need 60% of a label pitch per label.
    // Vertical runs need 1.05 label pitches, because their labels stack in a column.
    auto minimum = [&](int i, Run run) {
        switch (run) {
        case Run::Right: // labels may spread a little wider than their items
            return callouts(i) * stepTop * 0.6;
        case Run::Left:
            return callouts(i) * stepBottom * 0.6;
        default:
            return callouts(i) * stepY * 1.05;
        }
    };
    using Runs = std::initializer_list<std::pair<const std::vector<int> *, Run>>;
    // The largest body height u with base * u + the items' room <= room.
    auto solve = [&](double base, Runs runs, double room) {
        double var = base;
        for (const auto &[items, run] : runs)
            for (int i : *items)
                var += length(i, run);
        // The first guess treats every item as scaling with u.
        double u = room / var;
        // Items whose scaled length falls below their label room are fixed at that room, and u is
        // solved again from the rest; eight rounds settle it. Example: room 900, base 1.45, item A
        // of length 0.2 with minimum 100, and item B of length 1.0. u starts at 900 / 2.65 =
        // 339.6. A gives 67.9 < 100 and is fixed, so u = 800 / 2.45 = 326.5, and 1.45 * 326.5 +
        // 100 + 326.5 = 900.
        for (int k = 0; k < 8; ++k) {
            double fixed = 0;
            var = base;
            for (const auto &[items, run] : runs)
                for (int i : *items)
                    if (length(i, run) * u < minimum(i, run))
                        fixed += minimum(i, run);
                    else
                        var += length(i, run);
            // u never drops below 1, even when the fixed room alone exceeds the room.
            u = std::max(1.0, (room - fixed) / var);
        }
        return u;
    };
    const Extent bodyExtent = extentOf(m_items[0].shape);
    const double roomX = drawRight - drawLeft, roomY = drawBottom - drawTop;
    // The tighter axis decides, and unit is also capped at 0.34 of the width and 0.42 of the
    // height.
    const double unit = std::min(
        {solve(bodyExtent.width, Runs{{&right, Run::Right}, {&left, Run::Left}}, roomX),
         solve(bodyExtent.height, Runs{{&up, Run::Up}, {&down, Run::Down}}, roomY), 0.34 * W, 0.42 * H});
    unitOut = unit;
    // An item's pixel length along its run is its scaled length or its label room, whichever is
    // larger, as solve assumed.
    auto slot = [&](int i, Run run) { return std::max(length(i, run) * unit, minimum(i, run)); };
    auto total = [&](const std::vector<int> &items, Run run) {
        return sum(items, [&](int i) { return slot(i, run); });
    };

    const double bodyW = bodyExtent.width * unit, bodyH = bodyExtent.height * unit;
    const int gapsX = int(right.size() + left.size()), gapsY = int(up.size() + down.size());
    const double slackX = roomX - bodyW - total(right, Run::Right) - total(left, Run::Left);
    const double slackY = roomY - bodyH - total(up, Run::Up) - total(down, Run::Down);
    // One pixel of overrun is tolerated for rounding.
    fits = slackX > -1 && slackY > -1;
    // Leftover room is shared among the gaps and both ends, capped per gap at 0.6 unit across or
    // 0.5 unit down. Example: slackX 200 with 3 horizontal items gives 50 per gap, and the
    // remaining 50 is split between the two ends.
    const double extraX = gapsX ? std::clamp(slackX / (gapsX + 1), 0.0, 0.6 * unit) : 0;
    const double extraY = gapsY ? std::clamp(slackY / (gapsY + 1), 0.0, 0.5 * unit) : 0;
    const double leftLength = total(left, Run::Left) + extraX * double(left.size());
    const double upLength = total(up, Run::Up) + extraY * double(up.size());
    // The body starts after half the unused slack plus the whole left run, so the body and both
    // runs stay centred as a group.
    const double bodyLeft = drawLeft + std::max(0.0, slackX - extraX * gapsX) / 2 + leftLength;
    const double cx = bodyLeft + bodyW / 2;
    const double cy = drawTop + std::max(0.0, slackY - extraY * gapsY) / 2 + upLength + bodyH / 2;
    const QRectF body(bodyLeft, cy - bodyH / 2, bodyW, bodyH);

    // layout runs several times on the same items, so the previous trial's output is cleared
    // first.
    for (Placed &p : m_items) {
        p.rects.clear();
        p.boxes.clear();
        p.leaders.clear();
        p.callouts.clear();
    }
    m_axes.clear();
    m_items[0].rects = {body};
    m_items[0].angle = 0;

    // Footprint of instance k of item i, whose drawing is turned by angle.
    auto footprint = [](const QRectF &r, double angle) {
        // Angles of 0 or 180 keep the rect; ±90 swaps width and height around the same centre.
        if (std::fmod(std::abs(angle), 180.0) < 1)
            return r;
        QRectF f(0, 0, r.height(), r.width());
        f.moveCenter(r.center());
        return f;
    };
    // Item i in the middle of its slot, mid along its run's axis.
    auto place = [&](int i, Run run, double mid) {
        Placed &p = m_items[size_t(i)];
        const Extent e = extentOf(p.shape);
        const bool horizontal = run == Run::Right || run == Run::Left;
        const int sign = run == Run::Right || run == Run::Down ? 1 : -1;
        // Axial drawings are turned to point along their run; non-axial ones stay upright.
        p.angle = !e.axial ? 0 : run == Run::Right ? 90 : run == Run::Left ? -90 : run == Run::Down ? 180 : 0;
        const QSizeF drawn(e.width * unit, e.height * unit);
        // a is one instance's length along the axis and c is its size across; for a pair, the
        // doubled length is divided back out.
        const double a = (horizontal ? along(i, true) / (callouts(i) > 1 ? 2.05 : 1) : e.height) * unit;
        const double c = (horizontal ? (e.axial ? e.width : e.height) : e.width) * unit;
        std::vector<QPointF> centres;
        if (callouts(i) == 1) {
            centres.push_back(horizontal ? QPointF(mid, cy) : QPointF(cx, mid));
        } else if (horizontal) {
            // A pair of bolts off the axis, one behind the other, so each
            // leader passes clear of the other bolt.
            const double off = std::max(0.5 * unit - c / 2, 0.6 * c);
            const double first = mid - sign * a * 0.525, second = mid + sign * a * 0.525;
            // The bolt nearer the body goes to the side its labels lie on: above on the right run,
            // below on the left. The farther bolt's leader therefore runs past it rather than
            // through it.
            const bool upward = run == Run::Right;
            centres.push_back(QPointF(upward ? first : second, cy - off));
            centres.push_back(QPointF(upward ? second : first, cy + off));
        } else {
            // Vertical pairs sit side by side, each 0.55 of its width from the vertical axis.
            centres.push_back(QPointF(cx - c * 0.55, mid));
            centres.push_back(QPointF(cx + c * 0.55, mid));
        }
        for (const QPointF &centre : centres) {
            QRectF r(QPointF(0, 0), drawn);
            r.moveCenter(centre);
            p.rects.push_back(r);
        }
    };
    // The cursor starts at the body's edge and moves outward by sign; each item is centred in its
    // slot plus the shared extra.
    auto lay = [&](const std::vector<int> &items, Run run, double cursor, int sign, double extra) {
        for (int i : items) {
            const double s = slot(i, run) + extra;
            place(i, run, cursor + sign * s / 2);
            cursor += sign * s;
        }
    };
    lay(right, Run::Right, body.right(), 1, extraX);
    lay(left, Run::Left, body.left(), -1, extraX);
    lay(up, Run::Up, body.top(), -1, extraY);
    lay(down, Run::Down, body.bottom(), 1, extraY);

    // Label entries per band, in item-number order: the numbers then run
    // clockwise from the left column (or the top band) round to the bottom.
    struct Entry
    {
        int item;
        QPointF anchor;
    };
    std::vector<Entry> top, bottom, column, rightColumn;
    // The body's anchor sits near its top-left corner, placed for the band or column its label
    // goes to.
    if (up.empty())
        top.push_back({0, QPointF(body.left() + 0.22 * body.width(), body.top() + 0.1 * body.height())});
    else
        column.push_back({0, QPointF(body.left() + 0.1 * body.width(), body.top() + 0.12 * body.height())});
    QRectF upArea, downArea;
    for (int s = 0; s < 4; ++s)
        for (int i : stack[s])
            for (const QRectF &r : m_items[size_t(i)].rects) {
                // Anchors use the turned footprint so they lie on the drawing as it is shown.
                const QRectF f = footprint(r, m_items[size_t(i)].angle);
                switch (Run(s)) {
                case Run::Right:
                    top.push_back({i, QPointF(f.center().x(), f.top() + 0.15 * f.height())});
                    break;
                case Run::Left:
                    bottom.push_back({i, QPointF(f.center().x(), f.bottom() - 0.15 * f.height())});
                    break;
                case Run::Up:
                    // upArea and downArea collect the extent of the vertical runs, so the bands'
                    // labels can keep clear of them.
                    upArea = upArea.isNull() ? f : upArea.united(f);
                    column.push_back({i, QPointF(f.left() + 0.12 * f.width(), f.center().y())});
                    break;
                case Run::Down:
                    downArea = downArea.isNull() ? f : downArea.united(f);
                    rightColumn.push_back({i, QPointF(f.right() - 0.12 * f.width(), f.center().y())});
                    break;
                }
            }

    // Leaders leave their items square to the band (or column) as far as
    // the elbow line, then run straight to the label: with anchors and
    // labels in the same order, no two cross.
    auto assign = [&](std::vector<Entry> &entries, bool horizontal, double lo, double hi, double fixed,
                      int rows, int side, double elbow) {
        // Sorting by anchor makes the labels keep the anchors' order, which keeps leaders from
        // crossing; the sort is stable, so equal anchors keep their item order.
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
            return horizontal ? a.anchor.x() < b.anchor.x() : a.anchor.y() < b.anchor.y();
        });
        const double step = horizontal ? (rows > 1 ? stepX * 0.55 : stepX) : stepY;
        std::vector<double> pos;
        for (const Entry &e : entries)
            pos.push_back(horizontal ? e.anchor.x() - bw / 2 : e.anchor.y() - bh / 2);
        // spread always gets a range that is at least empty, never inverted; any squeeze clears
        // fits.
        fits = spread(pos, lo, std::max(lo, hi), step) && fits;
        for (size_t j = 0; j < entries.size(); ++j) {
            // With two rows the labels alternate rows, row 0 next to the drawing, so neighbours at
            // 55% pitch do not overlap.
            const int row = rows > 1 ? int(j % 2) : 0;
            QRectF box;
            QPointF end;
            if (horizontal) {
                // side -1: band above the drawing, +1: below.
                const double y = side < 0 ? fixed - (row + 1) * stepY + 2 * sy : fixed + row * stepY + 2 * sy;
                box = QRectF(pos[j], y, bw, bh);
                // The leader ends on the frame edge facing the drawing, fx or fy outside the
                // label.
                end = side < 0 ? QPointF(box.center().x(), box.bottom() + fy)
                               : QPointF(box.center().x(), box.top() - fy);
            } else {
                box = QRectF(fixed, pos[j], bw, bh);
                end = side < 0 ? QPointF(box.right() + fx, box.center().y())
                               : QPointF(box.left() - fx, box.center().y());
            }
            const QPointF a = entries[j].anchor;
            QPolygonF leader{a};
            const QPointF bend = horizontal ? QPointF(a.x(), elbow) : QPointF(elbow, a.y());
            // The elbow is used only when it lies strictly between the anchor and the end in the
            // leader's direction; otherwise the leader runs straight.
            const double before = horizontal ? (elbow - a.y()) * side : (elbow - a.x()) * side;
            const double after = horizontal ? (end.y() - elbow) * side : (end.x() - elbow) * side;
            if (before > 0 && after > 0)
                leader << bend;
            leader << end;
            Placed &p = m_items[size_t(entries[j].item)];
            p.boxes.push_back(box);
            p.leaders.push_back(leader);
        }
    };
    // The bands come down to the drawing when it leaves room, so leaders
    // stay short.
    double rightTop = body.top(), leftBottom = body.bottom();
    // This finds the topmost edge of the right run's footprints, so turned items count as drawn.
    for (int i : right)
        for (const QRectF &r : m_items[size_t(i)].rects)
            rightTop = std::min(rightTop, footprint(r, m_items[size_t(i)].angle).top());
    for (int i : left)
        for (const QRectF &r : m_items[size_t(i)].rects)
            leftBottom = std::max(leftBottom, footprint(r, m_items[size_t(i)].angle).bottom());
    // max keeps the line from rising above topBand while letting it drop to 3 label heights above
    // the right run.
    const double topLine = up.empty() ? std::max(topBand, rightTop - 3 * bh) : topBand;
    const double bottomLine = down.empty() ? std::min(bottomBand, leftBottom + 3 * bh) : bottomBand;
    // hiX is the rightmost left edge a label may have and still end inside the right margin.
    const double hiX = W - mX - bw;
    // Labels that would spread over the up run (the down run) do not fit.
    double topLo = mX;
    if (!up.empty()) {
        // Top labels start half a label right of the up run, but never so far right that the rest
        // no longer fit before hiX. fits fails when that clamp pulls them back over the up run.
        topLo = std::clamp(upArea.right() + 0.5 * bw, mX, std::max(mX, hiX - (top.size() - 1.0) * stepTop));
        fits = fits && topLo >= upArea.right();
    }
    double upLeft = std::min(upArea.isNull() ? body.left() : upArea.left(), body.left());
    // The elbow is 0.6 label heights above whichever is higher, the right run or the body.
    assign(top, true, topLo, hiX, topLine, rowsTop, -1, std::min(rightTop, body.top()) - 0.6 * bh);
    double bottomHi = hiX;
    if (!down.empty()) {
        // Bottom labels mirror this: they end 1.5 label widths left of the down run, but keep room
        // for all of them after mX.
        bottomHi = std::clamp(downArea.left() - 1.5 * bw, mX + (bottom.size() - 1.0) * stepBottom, hiX);
        fits = fits && bottomHi + bw <= downArea.left();
    }
    assign(bottom, true, mX, bottomHi, bottomLine, rowsBottom, 1, leftBottom + 0.6 * bh);
    if (!column.empty()) {
        // The left column sits 2.2 label widths left of the body or the up run, whichever reaches
        // further left, between the top band and the body's top.
        const double x = std::max(mX, upLeft - 2.2 * bw);
        assign(column, false, topBand + bh, body.top() - bh - 2 * fy, x, 1, -1, upLeft - 0.5 * bw);
    }
    if (!rightColumn.empty()) {
        // The right column sits 1.7 label widths right of the down run, and runs from below the
        // body to 2 label heights above the bottom band.
        const double x = std::min(hiX, downArea.right() + 1.7 * bw);
        assign(rightColumn, false, body.bottom() + 2 * fy, bottomBand - 2 * bh, x, 1, 1,
               downArea.right() + 0.5 * bw);
    }

    for (Placed &p : m_items)
        for (const QRectF &box : p.boxes) {
            // Boxes go back to reference pixels, floored and clamped so the whole 13 x 11 label
            // stays on the reference picture. Example: a left edge of 100.7 with sx = 2 gives 50.
            const int l = std::clamp(int(std::floor(box.left() / sx)), 0, m_reference.width() - CalloutWidth);
            const int t =
                std::clamp(int(std::floor(box.top() / sy)), 0, m_reference.height() - CalloutHeight);
            // The point is stored as (top, left), the catalogue's order for its X and Y columns.
            p.callouts.push_back(QPoint(t, l));
        }

    // Centre lines: the main axis, the vertical one, and one through each
    // pair of bolts off the axis.
    double minX = body.left(), maxX = body.right(), minY = body.top(), maxY = body.bottom();
    for (int s = 0; s < 4; ++s)
        for (int i : stack[s])
            for (const QRectF &r : m_items[size_t(i)].rects) {
                const QRectF f = footprint(r, m_items[size_t(i)].angle);
                minX = std::min(minX, f.left()), maxX = std::max(maxX, f.right());
                // Only vertical runs widen the vertical axis; the horizontal axis spans
                // everything.
                if (s == int(Run::Up) || s == int(Run::Down))
                    minY = std::min(minY, f.top()), maxY = std::max(maxY, f.bottom());
                // Items more than a pixel off the main axis are the bolt pairs. Each gets its own
                // line reaching 40% of its width past both ends.
                if ((s == int(Run::Right) || s == int(Run::Left)) && std::abs(f.center().y() - cy) > 1)
                    m_axes.push_back(QLineF(f.left() - f.width() * 0.4, f.center().y(),
                                            f.right() + f.width() * 0.4, f.center().y()));
            }
    const double overhang = 0.25 * unit;
    m_axes.push_back(QLineF(minX - overhang, cy, maxX + overhang, cy));
    // The vertical axis is drawn only when an up or down run lies along it.
    if (!up.empty() || !down.empty())
        m_axes.push_back(QLineF(cx, minY - overhang, cx, maxY + overhang));
    return fits;
}

QImage ExplodedFigure::render() const
{
    QImage image(m_size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Line width grows with the picture, one pixel per 600 pixels of width, and never drops below
    // 1.
    const double unit = std::max(1.0, m_size.width() / 600.0);
    p.setPen(QPen(Qt::black, unit));
    // The border is inset by one line width so the whole stroke stays inside the image.
    p.drawRect(QRectF(unit, unit, m_size.width() - 2 * unit, m_size.height() - 2 * unit));
    p.setPen(QPen(QColor(120, 120, 120), unit * 0.8, Qt::DashDotLine));
    for (const QLineF &axis : m_axes)
        p.drawLine(axis);

    ShapePainter painter(p, ShapePainter::Style::Line);
    for (const Placed &item : m_items)
        for (const QRectF &r : item.rects) {
            p.save();
            // Each instance is drawn in its own rect's coordinates, turned by the item's angle
            // about its centre. The rect holds the unturned size, which layout's footprint turned
            // for placement.
            p.translate(r.center());
            p.rotate(item.angle);
            painter.draw(item.shape, QRectF(-r.width() / 2, -r.height() / 2, r.width(), r.height()),
                         item.variant);
            p.restore();
        }
    // These are the same frame margins layout used, recomputed from the stored sizes.
    const double fx = 1.5 * m_size.width() / m_reference.width(),
                 fy = 1.5 * m_size.height() / m_reference.height();
    for (const Placed &item : m_items)
        for (size_t k = 0; k < item.boxes.size(); ++k) {
            // Leader from a dot on the item to the label's frame; the
            // catalogue lays its numbered label inside the frame.
            p.setPen(QPen(Qt::black, unit * 0.8));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(item.leaders[k]);
            p.setBrush(Qt::black);
            // The dot marks the anchor, which is the leader's first point.
            p.drawEllipse(item.leaders[k].first(), unit * 1.6, unit * 1.6);
            p.setPen(QPen(Qt::black, std::max(1.2, unit)));
            p.setBrush(Qt::white);
            // The frame is grown by fx and fy on each side so the leader ends exactly on it, and
            // it is filled white over the label area.
            p.drawRect(item.boxes[k].adjusted(-fx, -fy, fx, fy));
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
    // The copy goes row by row through scanLine, because image rows may be padded beyond the
    // width.
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = gray.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = uchar(qGreen(in[x]));
    }
    return PngEncoder::encodeGray(gray);
}

} // namespace tools

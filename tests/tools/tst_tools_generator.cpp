// The demo-catalogue generator against the real engine: the invariants the
// catalogue program relies on, checked on small generated catalogues.

#include "CatalogueBuilder.h"
#include "CatalogueGenerator.h"
#include "ExplodedFigure.h"

#include "support/TestDatabases.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A catalogue small enough to generate several times in one run, yet large enough to meet the
// count thresholds the tests below require.
tools::CatalogueSize smallSize()
{
    tools::CatalogueSize s;
    s.parts = 300;
    s.components = 500;
    s.kits = 120;
    s.manufacturers = 12;
    s.vehicles = 60;
    s.crossRefs = 1500;
    s.bulletins = 8;
    s.photoSize = 120;
    return s;
}

// The catalogue's fit rule, written out again here so the generator's own
// copy is checked against it rather than against itself.
QSize fit(const QSize &p, const QSize &box)
{
    // The excess of the picture over the box on each side. It is negative when the picture is
    // smaller, so a smaller picture is enlarged by the same rule.
    const int dw = p.width() - box.width(), dh = p.height() - box.height();
    // The height overshoots less, so the width is matched. For example, 1400x700 into 487x470 has
    // excesses 913 and 230, giving 487 by 700/1400*487 = 243.5, which rounds to the even 244.
    if (dh < dw)
        return QSize(box.width(), int(std::nearbyint(double(p.height()) / p.width() * box.width())));
    // The width overshoots less, so the height is matched. For example, 300x200 into 603x483 has
    // excesses -303 and -283; the width becomes 300/200*483 = 724.5, which nearbyint sends to 724
    // under the default round-to-even mode.
    if (dw < dh)
        return QSize(int(std::nearbyint(double(p.width()) / p.height() * box.height())), box.height());
    // Equal excess returns the box itself, even when its proportions differ slightly from the
    // picture's, as with 587x570 into 487x470.
    return box;
}

// A generated catalogue in its own temporary folder, with both databases opened after a successful
// run. The folder and its files are removed when the object goes away.
struct Catalogue
{
    QTemporaryDir dir;
    // Both stay null until generate succeeds.
    std::unique_ptr<db::Database> telka, img;

    QString telkaFile() const { return dir.filePath(QStringLiteral("TELKA.FDB")); }
    QString imgFile() const { return dir.filePath(QStringLiteral("IMG.FDB")); }

    // Returns an empty string on success, or the generator's error text. Callers therefore compare
    // the result with QString(). On failure neither database is opened.
    QString generate(quint64 seed, const tools::CatalogueSize &size)
    {
        tools::GeneratorOptions o;
        o.outputDir = dir.path();
        o.seed = seed;
        o.size = size;
        const auto result = tools::CatalogueGenerator(o).run();
        if (!result.ok)
            return result.error;
        telka = std::make_unique<db::Database>();
        telka->setDatabaseName(telkaFile());
        telka->open();
        img = std::make_unique<db::Database>();
        img->setDatabaseName(imgFile());
        img->open();
        return QString();
    }
};

// Runs one query on the database's default transaction and returns every row's values in fetch
// order. The statement is closed before returning.
QList<QVariantList> rows(db::Database &d, const QString &sql)
{
    db::Statement s(&d, d.defaultTransaction());
    s.prepare(sql);
    s.open();
    QList<QVariantList> out;
    QVariantList row;
    while (s.fetch(row))
        out << row;
    s.close();
    return out;
}

qlonglong scalar(db::Database &d, const QString &sql)
{
    // The first column of the first row. An empty result gives 0, because QList::value returns a
    // default value past the end and an empty QVariant converts to 0.
    return rows(d, sql).value(0).value(0).toLongLong();
}

// Feeds every value of every row of the queries, in query order, into SHA-256. Byte arrays go in
// raw; other values go in as UTF-8 text followed by a bar. Two databases with the same content in
// the same order therefore give the same digest.
QByteArray digest(db::Database &d, const QStringList &queries)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString &q : queries)
        for (const QVariantList &r : rows(d, q))
            for (const QVariant &v : r)
                h.addData(v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                              : v.toString().toUtf8() + '|');
    return h.result();
}

} // namespace

// Most tests only read the two catalogues made once in initTestCase. fitRule, figureLayoutReadable
// and largeScaleSizesAndSeed work on models or sizes in memory. The last three tests generate
// catalogues of their own.
class TstToolsGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitRule_data();
    void fitRule();
    void calloutsInsideReferenceDisplay_data();
    void calloutsInsideReferenceDisplay();
    void figureLayoutReadable_data();
    void figureLayoutReadable();
    void keysConsistent_data();
    void keysConsistent();
    void contentShowsEveryCase_data();
    void contentShowsEveryCase();
    void fixedPhrasesTranslated_data();
    void fixedPhrasesTranslated();
    void vehiclesCoherent();
    void picturesCoverParts();
    void vehicleMakersNumbers();
    void bulletinsSpreadWithNewerFew();
    void largeScaleSizesAndSeed();
    void sameSeedSameData();
    void existingCatalogueRefusedUnlessReplacing();
    void failureHalfwayLeavesNothing();

private:
    Catalogue m_unique; // every assembly with its own figure (demo)
    Catalogue m_shared; // figures shared from a pool (large)
};

// Both catalogues use seed 7 and the small size. The shared one differs only by a figure pool of
// 12, so each check can run once with figures of their own and once with pooled figures.
void TstToolsGenerator::initTestCase()
{
    // The engine has to be configured before the generator creates or opens any database.
    testsupport::initTestEngine();
    QCOMPARE(m_unique.generate(7, smallSize()), QString());
    tools::CatalogueSize shared = smallSize();
    shared.figurePool = 12;
    QCOMPARE(m_shared.generate(7, shared), QString());
}

void TstToolsGenerator::fitRule_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    // Both excesses are large (487 and 470) and the height's is smaller, so the width is matched:
    // 940/974*487 = 470.0, which gives exactly 487x470.
    QTest::newRow("halved to the reference display") << QSize(974, 940) << QSize(487, 470) << QSize(487, 470);
    QTest::newRow("page fit, height exceeds more") << QSize(974, 940) << QSize(603, 483) << QSize(500, 483);
    QTest::newRow("smaller picture enlarged, half to even")
        << QSize(300, 200) << QSize(603, 483) << QSize(724, 483);
    QTest::newRow("wide picture") << QSize(1400, 700) << QSize(487, 470) << QSize(487, 244);
    // The width overshoots less (113 against 930), so the height is matched and the width is
    // 600/1400*470 = 201.4, rounded to 201.
    QTest::newRow("tall picture") << QSize(600, 1400) << QSize(487, 470) << QSize(201, 470);
    QTest::newRow("equal excess") << QSize(587, 570) << QSize(487, 470) << QSize(487, 470);
}

// The generator's rule and the local copy are both held to the same expected sizes, so a change in
// either one makes a row fail.
void TstToolsGenerator::fitRule()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    QCOMPARE(tools::ExplodedFigure::fitProportional(picture, box), expected);
    QCOMPARE(fit(picture, box), expected);
}

void TstToolsGenerator::calloutsInsideReferenceDisplay_data()
{
    QTest::addColumn<bool>("shared");
    QTest::newRow("own figures") << false;
    QTest::newRow("shared figures") << true;
}

// Every callout lies inside the reference display of its part's figure, and
// on the picture it covers the label frame the drawing leaves for it, which
// also proves X is the vertical and Y the horizontal position.
void TstToolsGenerator::calloutsInsideReferenceDisplay()
{
    QFETCH(bool, shared);
    // The data row picks which of the two catalogues is checked.
    Catalogue &c = shared ? m_shared : m_unique;
    // Decoded figures keyed by part. Only rows that store a figure are read, so a part without one
    // has no entry here.
    QHash<int, QImage> figures;
    for (const QVariantList &r :
         rows(*c.img,
              QStringLiteral(
                  "SELECT CHAVE_PECA, FIGURA_DETALHADA FROM IMG_PECA WHERE FIGURA_DETALHADA IS NOT NULL")))
        figures.insert(r[0].toInt(), QImage::fromData(r[1].toByteArray()));
    // Both thresholds only make sure the checks below run on enough figures and callouts to mean
    // something.
    QVERIFY(figures.size() > 50);

    const auto callouts =
        rows(*c.telka, QStringLiteral("SELECT CHAVE_PECA, X, Y, CHAVE FROM MONTAGEM_FIGURA"));
    QVERIFY(callouts.size() > 500);
    for (const QVariantList &r : callouts) {
        const QImage &picture = figures.value(r[0].toInt());
        QVERIFY2(!picture.isNull(), qPrintable(QStringLiteral("callout %1 has no figure").arg(r[3].toInt())));
        // Each stored picture must measure 600 to 1400 pixels on each side.
        QVERIFY(picture.width() >= 600 && picture.width() <= 1400);
        QVERIFY(picture.height() >= 600 && picture.height() <= 1400);
        // The reference display is the picture fitted into 487x470. Callout positions are measured
        // in these fitted pixels, not in picture pixels.
        const QSize ref = fit(picture.size(), QSize(487, 470));
        const int top = r[1].toInt(), left = r[2].toInt();
        // The callout is a 13x11 box with its top-left corner at (left, top), and the whole box
        // must lie inside the reference display.
        QVERIFY2(top >= 0 && left >= 0 && left + 13 <= ref.width() && top + 11 <= ref.height(),
                 qPrintable(QStringLiteral("callout %1 at X=%2 Y=%3 outside %4x%5")
                                .arg(r[3].toInt())
                                .arg(top)
                                .arg(left)
                                .arg(ref.width())
                                .arg(ref.height())));
        // The callout box scaled back to picture pixels. For example, a 974x940 picture shown at
        // 487x470 doubles everything, so a callout at left 100, top 50 covers (200, 100) at size
        // 26x22.
        const QRect onPicture(int(left * double(picture.width()) / ref.width()),
                              int(top * double(picture.height()) / ref.height()),
                              int(13.0 * picture.width() / ref.width()),
                              int(11.0 * picture.height() / ref.height()));
        // The label lies in a white frame drawn just around it: the drawing
        // shows nothing under the label, and the frame's outline is there.
        const double px = double(picture.width()) / ref.width(), py = double(picture.height()) / ref.height();
        // The search area is the box grown by 3 reference pixels on every side, converted with the
        // same scale factors; at scale 2 that is 6 picture pixels.
        const QRect frame = onPicture.adjusted(-int(3 * px), -int(3 * py), int(3 * px), int(3 * py));
        int dark = 0, under = 0;
        // The loops are clamped to the picture, so a callout near an edge never reads a pixel
        // outside the image.
        for (int y = std::max(0, frame.top()); y <= std::min(picture.height() - 1, frame.bottom()); ++y)
            for (int x = std::max(0, frame.left()); x <= std::min(picture.width() - 1, frame.right()); ++x) {
                // A pixel counts as dark when its grey level is below 128 on the 0 to 255 scale.
                const bool d = qGray(picture.pixel(x, y)) < 128;
                // Only the box shrunk by one pixel on each side counts as under the label.
                // Everything else in the grown area, including the box's own edge, counts toward
                // the frame outline.
                if (onPicture.adjusted(1, 1, -1, -1).contains(x, y))
                    under += d;
                else
                    dark += d;
            }
        // The outline must hold at least twice the box width in dark pixels, and not a single dark
        // pixel may lie under the label. For a 26-pixel-wide box that means 52 or more dark pixels
        // around it.
        QVERIFY2(dark >= 2 * onPicture.width() && under == 0,
                 qPrintable(QStringLiteral("callout %1 is not on its label frame (%2 dark around, %3 under)")
                                .arg(r[3].toInt())
                                .arg(dark)
                                .arg(under)));
    }
    // Every assembly has a figure and each of its items a callout.
    QCOMPARE(
        scalar(*c.telka, QStringLiteral("SELECT COUNT(*) FROM MONTAGEM MO WHERE NOT EXISTS (SELECT 1 FROM "
                                        "MONTAGEM_FIGURA MF WHERE MF.CHAVE_MONTAGEM = MO.CHAVE)")),
        0LL);
    // figures holds only non-null pictures, so an assembly part whose picture row stores no figure
    // also fails here.
    for (const QVariantList &r : rows(*c.telka, QStringLiteral("SELECT DISTINCT CHAVE_PECA FROM MONTAGEM")))
        QVERIFY(figures.contains(r[0].toInt()));
}

namespace {

// Whether two leaders cross at a point inside both (touching ends aside).
bool crosses(const QPolygonF &a, const QPolygonF &b)
{
    // Every segment of one leader is tested against every segment of the other.
    for (int i = 1; i < a.size(); ++i)
        for (int j = 1; j < b.size(); ++j) {
            const QLineF s(a[i - 1], a[i]), t(b[j - 1], b[j]);
            QPointF at;
            // Only intersections that lie on both segments count. Parallel lines, and lines that
            // would meet only when extended, are skipped.
            if (s.intersects(t, &at) != QLineF::BoundedIntersection)
                continue;
            // True when the intersection lies within half a pixel of either end of the segment.
            auto nearEnd = [&](const QLineF &l) {
                return QLineF(at, l.p1()).length() < 0.5 || QLineF(at, l.p2()).length() < 0.5;
            };
            // A meeting is excused only when it is at an end of both segments, such as two leaders
            // touching tip to tip. A point at the end of one segment but in the middle of the
            // other is still a crossing.
            if (!(nearEnd(s) && nearEnd(t)))
                return true;
        }
    return false;
}

// Builds a recipe by hand: one body, then for each run of n members, shapes taken in order from
// the six kinds. A run of 4 takes shapes[k*6/4] for k from 0 to 3, which gives indices 0, 1, 3 and
// 4 (Piston, Spring, Cover, Washer). A Screw needs index 5, so it appears only in runs of 6 or
// more. When bolts is set, each screw gets 2 instead of 1.
tools::FigureRecipe handMade(int width, int height, std::vector<int> runs, int loose, int outside, bool bolts)
{
    static const tools::ItemShape shapes[] = {tools::ItemShape::Piston, tools::ItemShape::Spring,
                                              tools::ItemShape::ORing,  tools::ItemShape::Cover,
                                              tools::ItemShape::Washer, tools::ItemShape::Screw};
    tools::FigureRecipe r;
    // The seed depends only on width and height, so two recipes of the same size get the same
    // seed.
    r.seed = quint64(width * 7 + height);
    r.width = width;
    r.height = height;
    r.members.push_back({tools::ItemShape::Body, 1});
    for (int n : runs)
        for (int k = 0; k < n; ++k) {
            const tools::ItemShape s = shapes[k * 6 / std::max(1, n)];
            r.members.push_back({s, bolts && s == tools::ItemShape::Screw ? 2 : 1});
        }
    r.runs = runs;
    r.loose = loose;
    r.outside = outside;
    return r;
}

} // namespace

void TstToolsGenerator::figureLayoutReadable_data()
{
    QTest::addColumn<std::vector<tools::FigureRecipe>>("recipes");
    QTest::newRow("5 items, right and left") << std::vector{handMade(800, 600, {2, 2}, 0, 0, false)};
    QTest::newRow("12 items, three runs, bolts") << std::vector{handMade(900, 800, {3, 4, 4}, 0, 0, true)};
    QTest::newRow("24 items, four runs") << std::vector{handMade(1100, 1000, {4, 8, 4, 7}, 0, 0, true)};
    QTest::newRow("40 items, loose and outside")
        << std::vector{handMade(1400, 1200, {6, 13, 6, 11}, 2, 1, true)};
    QTest::newRow("40 items on a small picture")
        << std::vector{handMade(600, 600, {6, 13, 6, 11}, 2, 1, true)};
    QTest::newRow("tall picture") << std::vector{handMade(600, 1400, {3, 6, 3, 6}, 1, 0, true)};
    // With no runs, the recipe holds the body alone and its run list stays empty.
    QTest::newRow("one run, no runs given") << std::vector{handMade(700, 600, {}, 0, 0, false)};
    // The demo's own recipes, a catalogue's worth.
    const tools::CatalogueModel model = tools::CatalogueBuilder(7, smallSize()).build();
    QTest::newRow("a generated catalogue") << model.recipes;
    QTest::newRow("the demo catalogue")
        << tools::CatalogueBuilder(20260101, tools::CatalogueSize::demo()).build().recipes;
}

// Labels inside the picture and apart from one another, each leader ending
// on its label's frame, and no two leaders crossing.
void TstToolsGenerator::figureLayoutReadable()
{
    QFETCH(std::vector<tools::FigureRecipe>, recipes);
    for (size_t n = 0; n < recipes.size(); ++n) {
        // Callouts, labels and leaders are kept per item and indexed alike, which the size check
        // below relies on.
        const tools::ExplodedFigure f(recipes[n]);
        const QString where = QStringLiteral("recipe %1").arg(n);
        std::vector<QRect> stored;
        std::vector<QRectF> frames;
        std::vector<QPolygonF> leaders;
        for (int i = 0; i < f.itemCount(); ++i) {
            // Every item must get at least one callout.
            QVERIFY2(!f.callouts(i).empty(), qPrintable(where));
            QCOMPARE(f.labels(i).size(), f.callouts(i).size());
            for (size_t k = 0; k < f.callouts(i).size(); ++k) {
                const QPoint c = f.callouts(i)[k];
                // As in the database, the point's x is the vertical offset. The 13x11 box
                // therefore starts at (y, x) and must fit the reference size.
                stored.push_back(QRect(c.y(), c.x(), 13, 11));
                QVERIFY2(QRect(QPoint(0, 0), f.reference()).contains(stored.back()), qPrintable(where));
                const QRectF label = f.labels(i)[k];
                // The frame is the label grown by 15% of its size on each side. A 20x10 label
                // gives a 26x13 frame. The leader must end in the ring between frame and label,
                // not inside the label.
                const QRectF frame = label.adjusted(-label.width() * 0.15, -label.height() * 0.15,
                                                    label.width() * 0.15, label.height() * 0.15);
                const QPolygonF leader = f.leaders(i)[k];
                QVERIFY2(leader.size() >= 2 && frame.contains(leader.last()) &&
                             !label.contains(leader.last()),
                         qPrintable(where));
                frames.push_back(frame);
                leaders.push_back(leader);
            }
        }
        // Each pair of callouts in the figure is checked once, across all items: boxes, frames and
        // leaders.
        for (size_t a = 0; a < stored.size(); ++a)
            for (size_t b = a + 1; b < stored.size(); ++b) {
                QVERIFY2(!stored[a].intersects(stored[b]),
                         qPrintable(QStringLiteral("%1: labels %2 and %3 overlap").arg(where).arg(a).arg(b)));
                // Formats a polygon's points for the failure message. A frame is shown through the
                // corner polygon of its rectangle.
                auto show = [](const QPolygonF &l) {
                    QStringList points;
                    for (const QPointF &p : l)
                        points << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
                    return points.join(QLatin1Char('-'));
                };
                // Frames may touch but not overlap, because intersects needs a shared area.
                QVERIFY2(!frames[a].intersects(frames[b]),
                         qPrintable(QStringLiteral("%1: frames %2 and %3 overlap: %4 %5")
                                        .arg(where)
                                        .arg(a)
                                        .arg(b)
                                        .arg(show(QPolygonF(frames[a])), show(QPolygonF(frames[b])))));
                QVERIFY2(!crosses(leaders[a], leaders[b]),
                         qPrintable(QStringLiteral("%1: leaders %2 and %3 cross: %4 %5")
                                        .arg(where)
                                        .arg(a)
                                        .arg(b)
                                        .arg(show(leaders[a]), show(leaders[b]))));
            }
    }
}

void TstToolsGenerator::keysConsistent_data()
{
    // Queries counting rows that break a rule the schema cannot state.
    QTest::addColumn<QString>("violations");
    // Callouts with key 0 are not tied to a member. Any other key must name a member row of the
    // same part.
    QTest::newRow("member callout shows its own part's member")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA MF LEFT JOIN MONTAGEM MO ON MO.CHAVE = MF.CHAVE_MONTAGEM "
           "WHERE MF.CHAVE_MONTAGEM <> 0 AND (MO.CHAVE IS NULL OR MO.CHAVE_PECA <> MF.CHAVE_PECA)";
    // The caption must be the member's ORDEM as text; for example, ORDEM 12 must show the caption
    // 12.
    QTest::newRow("member callout caption is the item number")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA MF JOIN MONTAGEM MO ON MO.CHAVE = MF.CHAVE_MONTAGEM "
           "WHERE MF.TEXTO <> CAST(MO.ORDEM AS VARCHAR(3))";
    // A loose callout must name a part-kit row of its own part and an item row of that same kit,
    // and its member key must be 0.
    QTest::newRow("loose callout: kit of this part, item of that kit")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA MF LEFT JOIN PECAS_REPAROS PR ON PR.CHAVE = "
           "MF.CHAVE_PECAS_REPAROS "
           "LEFT JOIN REPAROS_PECAS RP ON RP.CHAVE = MF.CHAVE_REPAROS_PECAS WHERE MF.CHAVE_REPAROS_PECAS IS "
           "NOT NULL "
           "AND (PR.CHAVE IS NULL OR PR.CHAVE_PECA <> MF.CHAVE_PECA OR RP.CHAVE_REPARO <> PR.CHAVE_REPARO "
           "OR MF.CHAVE_MONTAGEM <> 0)";
    QTest::newRow("loose item is no member of the assembly")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA MF JOIN REPAROS_PECAS RP ON RP.CHAVE = "
           "MF.CHAVE_REPAROS_PECAS "
           "WHERE EXISTS (SELECT 1 FROM MONTAGEM MO WHERE MO.CHAVE_PECA = MF.CHAVE_PECA "
           "AND MO.CHAVE_PECA_FILHA = RP.CHAVE_PECA)";
    // Comparing the two IS NULL results counts the rows where both keys are set or both are
    // missing.
    QTest::newRow("cross reference to exactly one part or kit")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA WHERE (CHAVE_PECA IS NULL) = (CHAVE_REPARO IS NULL)";
    QTest::newRow("cross references point at parts proper")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA RC JOIN PECA PE ON PE.CHAVE = RC.CHAVE_PECA WHERE "
           "PE.PECA <> 'SIM'";
    QTest::newRow("assemblies are parts")
        << "SELECT COUNT(*) FROM MONTAGEM MO JOIN PECA PE ON PE.CHAVE = MO.CHAVE_PECA "
           "WHERE PE.PECA <> 'SIM'";
    QTest::newRow("no part is its own member")
        << "SELECT COUNT(*) FROM MONTAGEM WHERE CHAVE_PECA = CHAVE_PECA_FILHA";
    QTest::newRow("no sub-assembly contains its parent")
        << "SELECT COUNT(*) FROM MONTAGEM A JOIN MONTAGEM B ON B.CHAVE_PECA = A.CHAVE_PECA_FILHA "
           "WHERE B.CHAVE_PECA_FILHA = A.CHAVE_PECA";
    // RDB$DATABASE always holds one row, so the two counts come back summed as a single value.
    QTest::newRow("no part or kit substitutes itself")
        << "SELECT (SELECT COUNT(*) FROM PECA WHERE CHAVE_SUBSTITUTO = CHAVE) + "
           "(SELECT COUNT(*) FROM REPARO WHERE CHAVE_SUBSTITUTO = CHAVE) FROM RDB$DATABASE";
    // Any kit whose number equals a part's number or another kit's number is counted, so a clash
    // between two kits counts twice.
    QTest::newRow("kit numbers unique and apart from part numbers")
        << "SELECT COUNT(*) FROM REPARO R WHERE EXISTS (SELECT 1 FROM PECA P WHERE P.NUM_TELKA = "
           "R.NUM_TELKA) "
           "OR EXISTS (SELECT 1 FROM REPARO O WHERE O.NUM_TELKA = R.NUM_TELKA AND O.CHAVE <> R.CHAVE)";
    QTest::newRow("bulletin link names a part or a kit")
        << "SELECT COUNT(*) FROM INFO_PECAS_REPAROS WHERE CHAVE_PECA IS NULL AND CHAVE_REPARO IS NULL";
    QTest::newRow("vehicle group of the vehicle's manufacturer")
        << "SELECT COUNT(*) FROM VEICULO VE JOIN GRUPO_VEICULO GV ON GV.CHAVE = VE.CHAVE_GRUPO_VEICULO "
           "WHERE GV.CHAVE_FABRICANTE <> VE.CHAVE_FABRICANTE";
    // GROUP BY 1, 2 groups by column position. Each part and manufacturer pair with more than one
    // number counts once.
    QTest::newRow("one number per part and manufacturer")
        << "SELECT COUNT(*) FROM (SELECT CHAVE_PECA, CHAVE_FABRICANTE FROM REFERENCIA_CRUZADA "
           "WHERE CHAVE_PECA IS NOT NULL GROUP BY 1, 2 HAVING COUNT(*) > 1)";
    QTest::newRow("towed vehicles have no engine, transmission or traction")
        << "SELECT COUNT(*) FROM VEICULO WHERE TIPO IN ('REBOQUE', 'SEMIRREBOQUE') "
           "AND (MOTOR IS NOT NULL OR TRANSMISSAO IS NOT NULL OR TRACAO IS NOT NULL)";
    QTest::newRow("motor vehicles have engine, transmission and traction")
        << "SELECT COUNT(*) FROM VEICULO WHERE TIPO NOT IN ('REBOQUE', 'SEMIRREBOQUE') "
           "AND (MOTOR IS NULL OR TRANSMISSAO IS NULL OR TRACAO IS NULL)";
    // The result is zero only when PARAMETROS holds exactly one row; an empty table gives -1 and
    // fails too.
    QTest::newRow("one parameters row") << "SELECT COUNT(*) - 1 FROM PARAMETROS";
    QTest::newRow("no click statistics") << "SELECT COUNT(*) FROM CLICKS";
}

// Every rule must hold in both catalogues, the one with figures of their own and the one with
// pooled figures.
void TstToolsGenerator::keysConsistent()
{
    QFETCH(QString, violations);
    for (Catalogue *c : {&m_unique, &m_shared})
        QCOMPARE(scalar(*c->telka, violations), 0LL);
}

void TstToolsGenerator::contentShowsEveryCase_data()
{
    // Each query counts rows of a case the catalogue has to show.
    QTest::addColumn<QString>("count");
    // SIMILAR TO must match the whole value, so this counts numbers of exactly ten digits and
    // nothing longer.
    QTest::newRow("10-digit number") << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[0-9]{10}'";
    QTest::newRow("9-digit number") << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[0-9]{9}'";
    QTest::newRow("8-digit number") << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[0-9]{8}'";
    QTest::newRow("letter group in front")
        << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[A-Z]{3}[0-9]{7}'";
    QTest::newRow("nine digits and a letter")
        << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[0-9]{9}[A-Z]'";
    QTest::newRow("other 10-character number")
        << "SELECT COUNT(*) FROM PECA WHERE NUM_TELKA SIMILAR TO '[A-Z]{2}[0-9]{8}'";
    QTest::newRow("accented descriptions")
        << "SELECT COUNT(*) FROM PECA WHERE DESCRICAO LIKE '%VÁLVULA%' OR DESCRICAO LIKE '%CÂMARA%'";
    QTest::newRow("components") << "SELECT COUNT(*) FROM PECA WHERE PECA = 'NAO'";
    QTest::newRow("inactive") << "SELECT COUNT(*) FROM PECA WHERE ATIVO = 'NAO'";
    QTest::newRow("discontinued") << "SELECT COUNT(*) FROM PECA WHERE DESCONTINUADO = 'SIM'";
    QTest::newRow("substituted") << "SELECT COUNT(*) FROM PECA WHERE CHAVE_SUBSTITUTO IS NOT NULL";
    QTest::newRow("ABR only")
        << "SELECT COUNT(*) FROM PECA WHERE MERCADO_ABR = 'SIM' AND MERCADO_ALA = 'NAO'";
    QTest::newRow("ALA only")
        << "SELECT COUNT(*) FROM PECA WHERE MERCADO_ABR = 'NAO' AND MERCADO_ALA = 'SIM'";
    QTest::newRow("similar names") << "SELECT COUNT(*) FROM PECA WHERE SIMILARIDADE IS NOT NULL";
    QTest::newRow("technical information") << "SELECT COUNT(*) FROM PECA WHERE INFOTEC_ESP IS NOT NULL";
    QTest::newRow("sub-assembly")
        << "SELECT COUNT(*) FROM MONTAGEM MO JOIN PECA PE ON PE.CHAVE = MO.CHAVE_PECA_FILHA "
           "WHERE PE.PECA = 'SIM'";
    // Member callouts are grouped by member; each group holding more than one callout is one
    // member drawn twice.
    QTest::newRow("item drawn twice") << "SELECT COUNT(*) FROM (SELECT CHAVE_MONTAGEM FROM MONTAGEM_FIGURA "
                                         "WHERE CHAVE_MONTAGEM <> 0 GROUP BY 1 HAVING COUNT(*) > 1)";
    QTest::newRow("loose item callouts")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA WHERE CHAVE_REPAROS_PECAS IS NOT NULL";
    // Counts callouts with member key 0, no kit item, and a part-kit link that is null or 0.
    QTest::newRow("not part of the set")
        << "SELECT COUNT(*) FROM MONTAGEM_FIGURA WHERE CHAVE_MONTAGEM = 0 AND CHAVE_REPAROS_PECAS IS NULL "
           "AND COALESCE(CHAVE_PECAS_REPAROS, 0) = 0";
    QTest::newRow("kit item sold loose") << "SELECT COUNT(*) FROM REPAROS_PECAS WHERE PECA_AVULSA = 'SIM'";
    QTest::newRow("kit references")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA WHERE CHAVE_REPARO IS NOT NULL";
    QTest::newRow("OE numbers with dots")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA WHERE NUMERO_FABRICANTE LIKE '%.%'";
    QTest::newRow("OE numbers with blanks")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA WHERE NUMERO_FABRICANTE LIKE '% %'";
    QTest::newRow("OE numbers with dashes")
        << "SELECT COUNT(*) FROM REFERENCIA_CRUZADA WHERE NUMERO_FABRICANTE LIKE '%-%'";
    // Above zero only with more than 15 pneumatic families that have a photo; exactly 15 gives 0
    // and fails.
    QTest::newRow("more than 15 pneumatic families")
        << "SELECT COUNT(*) - 15 FROM FAMILIA_PECA WHERE GRUPO_PECA = 'P' AND FOTO IS NOT NULL";
    QTest::newRow("electronic families") << "SELECT COUNT(*) FROM FAMILIA_PECA WHERE GRUPO_PECA = 'E'";
    QTest::newRow("test equipment families") << "SELECT COUNT(*) FROM FAMILIA_PECA WHERE GRUPO_PECA = 'T'";
    QTest::newRow("vehicle notes in English")
        << "SELECT COUNT(*) FROM VEICULO WHERE OBSERVACAO_ING IS NOT NULL";
    QTest::newRow("applications") << "SELECT COUNT(*) FROM VEICULOS_PECAS";
    // Checks that the stored bytes begin with the PDF file signature.
    QTest::newRow("bulletin PDF") << "SELECT COUNT(*) FROM INFORMATIVO WHERE PDF STARTING WITH '%PDF-'";
    QTest::newRow("tooltips") << "SELECT COUNT(*) FROM LABELS_CATALOGO WHERE HINT_ING IS NOT NULL";
    // All the conditions sit on the single parameters row, so a count of 1 means that row meets
    // every one of them. The C++ escape leaves '{\rtf1' in the SQL, the opening of an RTF
    // document.
    QTest::newRow("English enabled, local update server")
        << "SELECT COUNT(*) FROM PARAMETROS WHERE INGLES = 'SIM' AND PRINT_CAT_SIMP = 'SIM' "
           "AND FTP_LINK_PUBLICO STARTING WITH 'http://127.0.0.1' AND LOGO_CATALOGO_ING IS NOT NULL "
           "AND IMG_PRODUTO_DESENV IS NOT NULL AND SOBRE_ESP STARTING WITH '{\\rtf1'";
}

// Any count above zero passes, since each case only has to appear at least once. Only the
// catalogue with figures of its own is checked.
void TstToolsGenerator::contentShowsEveryCase()
{
    QFETCH(QString, count);
    QVERIFY(scalar(*m_unique.telka, count) > 0);
}

void TstToolsGenerator::fixedPhrasesTranslated_data()
{
    QTest::addColumn<QString>("phrase");
    // The phrases the program passes to the lookup at run time.
    static const char *const phrases[] = {
        "Peça", "Reparo", "Ref.Fabric.", "Veículo", "Montadora", "Componente",
        "O sistema parece estar sendo executado em modo de compatibilidade. Por favor, desative essa opção "
        "nas "
        "propriedades do atalho do programa.",
        "Referência sem Peça/Reparo publicado.", "Registro não encontrado. Informe o fornecedor do software.",
        "Erro de conexão com o banco de dados.", "Verificando atualização...",
        "O programa não foi encontrado na rede para verificar atualizações.",
        "O catálogo será reiniciado com o idioma selecionado.",
        "Verificando versão. Isso pode levar alguns instantes.", "Falhou...", "Link público não encontrado",
        "Um erro inesperado ocorreu. Reinstale o Catálogo Eletrônico TELKA.",
        "Erro ao baixar a identificação de versão.", "Não foi possível excluir ",
        "O catálogo está desatualizado.", "Versão atual: ", "Versão disponível: ",
        "Existe uma nova versão do Catálogo Eletrônico TELKA disponível. Deseja baixá-la agora?",
        "O catálogo está atualizado.", "Versão de ", "Atualizações disponíveis. Deseja baixá-las agora?",
        "Atenção", "Download da atualização em andamento...", "Download de imagens em andamento...",
        "Erro ao baixar ", "Problemas em versao.txt (verificador não encontrado)",
        "Arquivo versao.txt não foi encontrado. Tente novamente mais tarde. Talvez seja preciso reinstalar o "
        "programa.",
        "Descompactando arquivos", "Não foi possível iniciar o processo de descompactação do arquivo db.exe",
        "Concluindo atualização...", "Erro ao conectar-se à nova base. Avise o fornecedor do software ",
        "Não foi possível mover TELKAX.FDB para ", "O catálogo será encerrado",
        "Sistema atualizado com sucesso", "Versão: ", "*Problemas na atualização...",
        "Observações:", "Esse produto não possui figura detalhada", "Não foi possível encontrar",
        "Versão não verificada.", "Tente novamente mais tarde.", "Atualização disponível.",
        "Produto não vendido separadamente", "Produto vendido separadamente", "VENDIDO SEPARADAMENTE",
        "NÃO VENDIDO SEPARADAMENTE", "Não compõe o conjunto", "PRODUTO SUBSTITUÍDO POR",
        "PRODUTO NÃO COMERCIALIZADO", "(Especifique aqui a sua dúvida) - Catálogo Eletrônico TELKA",
        // Second group.
        "Tela Capturada através do Catálogo Eletrônico TELKA",
        "Não foi possível abrir o Outlook para enviar o email. Verifique se o programa está instalado e "
        "configurado "
        "corretamente.",
        "Produto 1 não foi encontrado.", "Produto 2 não foi encontrado.",
        "Informe os Produtos antes de comparar.", "informativos não lidos",
        "Produto não publicado ou não atende a este mercado.", "Histórico de Pesquisa", "Favoritos",
        "Clique para abrir o Subconjunto",
        // Favourite-button hints.
        "Adicionar este item aos favoritos", "Remover este item dos favoritos",
        // Third group.
        "Verificando versão.", "Verificando versão...", "Nenhum informativo encontrado.",
        "Não foi possível criar o arquivo de ", "Não foi possível abrir o arquivo de ",
        "Não foi possível abrir/excluir o arquivo de ", "O sistema será finalizado para atualização...",
        "Configurando", "Informe o código", "Sistema configurado com êxito.",
        "O sistema está atualizando. Tente mais tarde...",
        "Certifique-se de que nenhum usuário esteja utilizando o sistema.", "Erro",
        "Erro Midas.dll. Avise o fornecedor do software", "Eletrônicos", "Pneumáticos",
        "Elétrico/Eletrônicos", "Equipamentos de Teste", "Descrição", "Nº TELKA", "Reparo / Descrição",
        "Número Montadora", "Aplicação", "Substituído por", "Exportando", "Erro ao exportar em PDF",
        "Encerrando o Catálogo...", "Verifique a conexão com a internet ou tente novamente mais tarde.",
        "O Catálogo será reiniciado."};
    // Each phrase becomes its own data row, named by the phrase itself.
    for (const char *p : phrases)
        QTest::newRow(p) << QString::fromUtf8(p);
}

// The lookup takes the first line whose first field, trimmed, equals the
// phrase, trimmed; that line must carry a Spanish and an English text.
void TstToolsGenerator::fixedPhrasesTranslated()
{
    QFETCH(QString, phrase);
    // A static, so the dictionary is read and split into CRLF lines only on the first data row and
    // reused for all the others.
    static const QStringList lines = rows(*m_unique.telka, QStringLiteral("SELECT TRADUCAO FROM PARAMETROS"))
                                         .value(0)
                                         .value(0)
                                         .toString()
                                         .split(QStringLiteral("\r\n"));
    // A field is the text between a pair of square brackets that holds no bracket itself; for
    // example, "[a] [b] [c]" yields the three fields a, b and c.
    static const QRegularExpression field(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    for (const QString &line : lines) {
        QStringList fields;
        for (auto it = field.globalMatch(line); it.hasNext();)
            fields << it.next().captured(1);
        // Because of the return below, only the first line that matches is judged.
        if (fields.value(0).trimmed() != phrase.trimmed())
            continue;
        QVERIFY2(!fields.value(1).trimmed().isEmpty(), qPrintable(line));
        QVERIFY2(!fields.value(2).trimmed().isEmpty(), qPrintable(line));
        // At least one of the two translations must differ from the phrase, so a line that just
        // repeats the phrase in both fields fails.
        QVERIFY2(fields.value(1) != phrase || fields.value(2) != phrase, qPrintable(line));
        return;
    }
    // Reached only when no line's first field matched the phrase.
    QFAIL("phrase missing from the dictionary");
}

// Type, group, engine power, traction and year agree; each manufacturer
// names its models by one scheme, with the power (or the trailer's axles).
void TstToolsGenerator::vehiclesCoherent()
{
    // The allowed engine power in CV for a vehicle type within a group. A range of 0 to 0 marks
    // towed types, which must have no engine.
    struct Range
    {
        const char *type;
        int low, high;
        const char *group; // the group's description contains this
    };
    // A type can be valid in several groups; CAMINHÃO, for example, is allowed in a truck group
    // and in an off-road group. When several entries match, the last one wins.
    static const Range ranges[] = {{"CAMINHÃO", 100, 600, "CAMINH"},
                                   {"CAMINHÃO", 100, 600, "FORA DE ESTRADA"},
                                   {"CAVALO MECÂNICO", 350, 600, "CAVALOS"},
                                   {"ÔNIBUS", 150, 500, "ÔNIBUS"},
                                   {"CHASSI", 250, 500, "ÔNIBUS"},
                                   {"MICRO-ÔNIBUS", 120, 240, "ÔNIBUS URBANOS"},
                                   {"TRATOR", 60, 300, "MÁQUINAS AGRÍCOLAS"},
                                   {"REBOQUE", 0, 0, "REBOQUES"},
                                   {"SEMIRREBOQUE", 0, 0, "REBOQUES"}};
    // Engine text such as "6 CIL. 12,8 L 420 CV": 4 or 6 cylinders, a displacement with a decimal
    // comma, and the power as the fourth capture.
    static const QRegularExpression engine(QStringLiteral("^([46]) CIL\\. (\\d+),(\\d) L (\\d+) CV$"));
    // Three naming schemes, each capturing the power first, shaped like "M 24.280", "M R 440" and
    // "M AB 440 6X4". Only the last one also captures the traction.
    static const QList<QRegularExpression> schemes{
        QRegularExpression(QStringLiteral("^\\S+ \\d+\\.(\\d+)$")),
        QRegularExpression(QStringLiteral("^\\S+ [A-Z] (\\d+)$")),
        QRegularExpression(QStringLiteral("^\\S+ [A-Z]+ (\\d+) (\\d+X\\d+)$"))};
    // Towed models carry SR or RB and 2E or 3E in place of a power figure.
    static const QRegularExpression towed(QStringLiteral("^\\S+ (SR|RB) [23]E \\S+$"));
    QHash<QString, QSet<int>> schemesOf;
    const auto vehicles =
        rows(*m_unique.telka, QStringLiteral("SELECT VE.DESCRICAO, VE.TIPO, VE.MOTOR, VE.TRACAO, VE.ANO, "
                                             "FA.DESCRICAO, GV.DESCRICAO FROM VEICULO VE "
                                             "JOIN FABRICANTE FA ON FA.CHAVE = VE.CHAVE_FABRICANTE "
                                             "JOIN GRUPO_VEICULO GV ON GV.CHAVE = VE.CHAVE_GRUPO_VEICULO"));
    QVERIFY(vehicles.size() > 20);
    QSet<QString> types;
    for (const QVariantList &v : vehicles) {
        const QString model = v[0].toString().trimmed(), type = v[1].toString().trimmed(),
                      maker = v[5].toString().trimmed(), group = v[6].toString().trimmed();
        const QString why = model + QStringLiteral(" / ") + type + QStringLiteral(" / ") + group;
        types.insert(type);
        // The model must start with the maker's first word followed by a space.
        QVERIFY2(model.startsWith(maker.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ')), qPrintable(why));
        QVERIFY2(v[4].toInt() >= 1990 && v[4].toInt() <= 2026, qPrintable(why));
        const Range *range = nullptr;
        for (const Range &r : ranges)
            if (type == QString::fromUtf8(r.type) && group.contains(QString::fromUtf8(r.group)))
                range = &r;
        // No matching range means the type is not allowed in this group.
        QVERIFY2(range, qPrintable(QStringLiteral("type out of its group: ") + why));
        if (range->high == 0) {
            QVERIFY2(towed.match(model).hasMatch(), qPrintable(why));
            continue;
        }
        const auto e = engine.match(v[2].toString());
        QVERIFY2(e.hasMatch(), qPrintable(why + QStringLiteral(" / ") + v[2].toString()));
        const int power = e.captured(4).toInt();
        QVERIFY2(power >= range->low && power <= range->high,
                 qPrintable(why + QStringLiteral(" / ") + v[2].toString()));
        // Every scheme is tried. When more than one matches, the last one is recorded, and each
        // match must carry the engine's power.
        int scheme = -1;
        for (int k = 0; k < schemes.size(); ++k) {
            const auto m = schemes[k].match(model);
            if (m.hasMatch()) {
                scheme = k;
                QCOMPARE(m.captured(1).toInt(), power);
                // Only the third scheme names a traction, and it must equal the TRACAO column.
                if (k == 2)
                    QCOMPARE(m.captured(2), v[3].toString().trimmed());
            }
        }
        QVERIFY2(scheme >= 0, qPrintable(why));
        // A maker whose models match different schemes collects more than one index and fails
        // below.
        schemesOf[maker].insert(scheme);
    }
    for (auto it = schemesOf.cbegin(); it != schemesOf.cend(); ++it)
        QVERIFY2(it.value().size() == 1, qPrintable(it.key() + QStringLiteral(" mixes naming schemes")));
    // The small catalogue must at least contain these three types.
    QVERIFY(types.contains(QStringLiteral("SEMIRREBOQUE")) && types.contains(QStringLiteral("ÔNIBUS")) &&
            types.contains(QStringLiteral("CAMINHÃO")));
}

// Every part opens on its exploded figure or on a view of the product; the
// in-development placeholder stays for a few, on purpose.
void TstToolsGenerator::picturesCoverParts()
{
    // Part keys that have an exploded figure, and part keys that have a search photo.
    QSet<int> drawn, photographed;
    for (const QVariantList &r :
         rows(*m_unique.img, QStringLiteral("SELECT CHAVE_PECA, FIGURA_DETALHADA IS NOT NULL, "
                                            "FOTO_PECA_PESQUISA IS NOT NULL FROM IMG_PECA"))) {
        if (r[1].toBool())
            drawn.insert(r[0].toInt());
        if (r[2].toBool())
            photographed.insert(r[0].toInt());
    }
    int parts = 0, placeholder = 0, products = 0, noPhoto = 0;
    for (const QVariantList &r : rows(*m_unique.telka, QStringLiteral("SELECT CHAVE, PECA FROM PECA"))) {
        ++products;
        // Every product, part or component, counts for the photo rule; only parts (PECA = 'SIM')
        // count for the figure rule.
        noPhoto += !photographed.contains(r[0].toInt());
        if (r[1].toString() == QLatin1String("SIM")) {
            ++parts;
            placeholder += !drawn.contains(r[0].toInt());
        }
    }
    QVERIFY(parts > 100);
    // At least one part lacks a figure, but no more than 5% of parts do; with 300 parts that is at
    // most 15.
    QVERIFY2(placeholder > 0 && placeholder * 20 <= parts,
             qPrintable(QStringLiteral("%1 of %2 parts on the placeholder").arg(placeholder).arg(parts)));
    // At most 5% of all products may lack a photo; none missing is also fine.
    QVERIFY2(noPhoto * 20 <= products,
             qPrintable(QStringLiteral("%1 products without a photo").arg(noPhoto)));
}

// The vehicle's own maker has a number for most parts fitted to it.
void TstToolsGenerator::vehicleMakersNumbers()
{
    // The left join keeps every application row, and COUNT(RC.CHAVE) counts only those where the
    // vehicle's maker has a number for the part. The one-number-per-part-and-maker rule in
    // keysConsistent keeps the join from multiplying rows.
    const auto r =
        rows(*m_unique.telka,
             QStringLiteral("SELECT COUNT(*), COUNT(RC.CHAVE) FROM VEICULOS_PECAS VP "
                            "JOIN VEICULO VE ON VE.CHAVE = VP.CHAVE_VEICULO "
                            "LEFT JOIN REFERENCIA_CRUZADA RC ON RC.CHAVE_FABRICANTE = VE.CHAVE_FABRICANTE "
                            "AND RC.CHAVE_PECA = VP.CHAVE_PECA"));
    const qlonglong fitted = r.value(0).value(0).toLongLong(), numbered = r.value(0).value(1).toLongLong();
    QVERIFY(fitted > 100);
    // At least three quarters must be numbered, kept in integers as 4·numbered ≥ 3·fitted; 200
    // fitted parts need 150 numbered.
    QVERIFY2(numbered * 4 >= fitted * 3, qPrintable(QStringLiteral("%1 of %2").arg(numbered).arg(fitted)));
}

// Several years of bulletins, the last few clearly newer than the rest.
void TstToolsGenerator::bulletinsSpreadWithNewerFew()
{
    QList<QDate> dates;
    // Sorted by date, so the first entry is the oldest and the last the newest.
    for (const QVariantList &r :
         rows(*m_unique.telka, QStringLiteral("SELECT DATA FROM INFORMATIVO ORDER BY DATA")))
        dates << r[0].toDate();
    QVERIFY(dates.size() >= 6);
    // The newest bulletin must come more than 5*365 days after the oldest.
    QVERIFY2(dates.first().daysTo(dates.last()) > 5 * 365, qPrintable(dates.first().toString(Qt::ISODate)));
    // The newest few within two months of the last one, the others well
    // before.
    const QDate last = dates.last();
    const auto newer =
        std::count_if(dates.begin(), dates.end(), [&](const QDate &d) { return d.daysTo(last) <= 70; });
    // A date 71 to 120 days before the last falls into neither group. Requiring newer + older to
    // equal the total therefore leaves a clear gap between the two.
    const auto older =
        std::count_if(dates.begin(), dates.end(), [&](const QDate &d) { return d.daysTo(last) > 120; });
    // newer*5 <= size + 5 allows at most a fifth of the bulletins plus one to be new. With 8
    // bulletins, newer*5 <= 13 caps them at 2, so with the lower bound exactly 2 are new.
    QVERIFY2(newer >= 2 && newer * 5 <= dates.size() + 5 && newer + older == dates.size(),
             qPrintable(QStringLiteral("%1 newer, %2 older").arg(newer).arg(older)));
}

// The large scale keeps its sizes and its content per seed.
void TstToolsGenerator::largeScaleSizesAndSeed()
{
    const tools::CatalogueSize size = tools::CatalogueSize::large();
    // Kits come with the assemblies, so their number only approaches the size.
    auto sizes = [](const tools::CatalogueSize &s) {
        // The expected counts from the settings: parts and components together, kits as a whole
        // number of fifties (rounded down), and the other sizes as given.
        return QList<int>{s.parts + s.components, s.kits / 50, s.crossRefs, s.vehicles,
                          s.manufacturers,        s.bulletins, s.figurePool};
    };
    // The sizes made and a digest of the content.
    auto summary = [&](quint64 seed) {
        const tools::CatalogueModel m = tools::CatalogueBuilder(seed, size).build();
        // Kits are rounded up to fifties. A setting of 1000 kits (20 fifties) accepts any built
        // count from 951 to 1000. The model's parts list holds parts and components together.
        const QList<int> made{int(m.parts.size()),    int(m.kits.size() + 49) / 50, int(m.crossRefs.size()),
                              int(m.vehicles.size()), int(m.manufacturers.size()),  int(m.bulletins.size()),
                              int(m.recipes.size())};
        // Hashes the cross references, vehicles and callout positions in model order, so a change
        // in any of them between two builds changes the digest.
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const tools::CrossRefRow &x : m.crossRefs)
            h.addData(QStringLiteral("%1|%2|%3|%4;")
                          .arg(x.number)
                          .arg(x.manufacturer)
                          .arg(x.part)
                          .arg(x.kit)
                          .toUtf8());
        for (const tools::VehicleRow &v : m.vehicles)
            h.addData((v.description + v.engine + v.traction + QString::number(v.year)).toUtf8());
        for (const tools::CalloutRow &c : m.callouts)
            h.addData(QStringLiteral("%1,%2,%3;").arg(c.part).arg(c.x).arg(c.y).toUtf8());
        return std::pair{made, h.result()};
    };
    const auto first = summary(20260101);
    QCOMPARE(first.first, sizes(size));
    // The large model is built twice from the same seed and must give the same digest; the sizes
    // are checked on the first build only.
    QCOMPARE(summary(20260101).second, first.second);
}

void TstToolsGenerator::sameSeedSameData()
{
    // Each table is read in key order, so the row order does not depend on how the engine stores
    // the rows.
    const QStringList catalogue{"SELECT * FROM PECA ORDER BY CHAVE",
                                "SELECT * FROM REPARO ORDER BY CHAVE",
                                "SELECT * FROM MONTAGEM ORDER BY CHAVE",
                                "SELECT * FROM MONTAGEM_FIGURA ORDER BY CHAVE",
                                "SELECT * FROM REFERENCIA_CRUZADA ORDER BY CHAVE",
                                "SELECT * FROM VEICULO ORDER BY CHAVE",
                                "SELECT * FROM INFORMATIVO ORDER BY CHAVE",
                                "SELECT * FROM PARAMETROS"};
    const QStringList pictures{
        "SELECT CHAVE_PECA, FIGURA_DETALHADA, FOTO_PECA_PESQUISA FROM IMG_PECA ORDER BY 1",
        "SELECT CHAVE_REPARO, FOTO FROM IMG_REPARO ORDER BY 1"};
    // A second catalogue with seed 7 must match m_unique; one with seed 8 must differ from it.
    Catalogue again, other;
    QCOMPARE(again.generate(7, smallSize()), QString());
    QCOMPARE(digest(*again.telka, catalogue), digest(*m_unique.telka, catalogue));
    QCOMPARE(digest(*again.img, pictures), digest(*m_unique.img, pictures));
    QCOMPARE(other.generate(8, smallSize()), QString());
    // For the other seed only the catalogue database is compared, not the pictures.
    QVERIFY(digest(*other.telka, catalogue) != digest(*m_unique.telka, catalogue));
}

void TstToolsGenerator::existingCatalogueRefusedUnlessReplacing()
{
    // A tiny catalogue keeps the three generator runs short.
    tools::CatalogueSize tiny = smallSize();
    tiny.parts = 30;
    tiny.components = 60;
    tiny.kits = 10;
    tiny.crossRefs = 50;
    QTemporaryDir dir;
    tools::GeneratorOptions o;
    o.outputDir = dir.path();
    o.size = tiny;
    // The first run writes into an empty folder, with the seed left at whatever GeneratorOptions
    // starts with.
    QVERIFY(tools::CatalogueGenerator(o).run().ok);
    const QString telka = dir.filePath(QStringLiteral("TELKA.FDB"));
    const QDateTime written = QFileInfo(telka).lastModified();

    // A new seed alone does not allow overwriting. The refusal must mention --replace and leave
    // the existing file's modification time unchanged.
    o.seed = 99;
    const auto refused = tools::CatalogueGenerator(o).run();
    QVERIFY(!refused.ok);
    QVERIFY2(refused.error.contains(QStringLiteral("--replace")), qPrintable(refused.error));
    QCOMPARE(QFileInfo(telka).lastModified(), written);

    // Only the picture file left over: still refused.
    QVERIFY(QFile::remove(telka));
    // With only IMG.FDB left, the run is still refused, so either database alone blocks a new
    // catalogue.
    QVERIFY(!tools::CatalogueGenerator(o).run().ok);

    o.replace = true;
    const auto replaced = tools::CatalogueGenerator(o).run();
    QVERIFY2(replaced.ok, qPrintable(replaced.error));
    QVERIFY(QFileInfo(telka).size() > 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary files left
}

void TstToolsGenerator::failureHalfwayLeavesNothing()
{
    QTemporaryDir dir;
    // The picture database cannot be created where a folder takes its name.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("IMG.FDB.new")));
    tools::GeneratorOptions o;
    o.outputDir = dir.path();
    o.size = smallSize();
    // A small part count keeps the run short; the error comes when the picture database is
    // created.
    o.size.parts = 30;
    o.size.components = 60;
    const auto result = tools::CatalogueGenerator(o).run();
    QVERIFY(!result.ok);
    // The error must name the picture database.
    QVERIFY2(result.error.contains(QStringLiteral("IMG.FDB")), qPrintable(result.error));
    // Neither the final catalogue file nor its ".new" working copy may remain after the failure,
    // and no picture database either.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("TELKA.FDB"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("TELKA.FDB.new"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("IMG.FDB"))));
}

// QTEST_MAIN supplies main: it creates the application object and runs initTestCase first, then
// the other private slots.
QTEST_MAIN(TstToolsGenerator)
#include "tst_tools_generator.moc"

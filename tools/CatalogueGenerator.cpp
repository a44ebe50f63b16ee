/*
 * Generates the demo catalogue into a folder. A CatalogueModel is built from the seed and size
 * options, optionally drawn as sample figure PNGs, and then written twice: TELKA.FDB through
 * CatalogueWriter and ParametrosWriter, and IMG.FDB through PictureWriter. Each database goes
 * first into a ".new" file beside its final name, and the two are moved over the final names only
 * after both are complete. An error from any stage is caught and labelled with the stage that was
 * running, and both ".new" files are deleted. Row counts, timings and file sizes are gathered in
 * Result::report.
 */
#include "CatalogueGenerator.h"

#include "CatalogueBuilder.h"
#include "CatalogueWriter.h"
#include "ExplodedFigure.h"
#include "ParametrosWriter.h"
#include "PictureWriter.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Schema.h"
#include "db/SqlScript.h"
#include "db/Transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <QSet>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace tools {

namespace {

// Divides the byte size by 1024 twice and keeps one decimal, so 3,670,016 bytes gives "3.5 MB".
QString megabytes(const QString &file)
{
    return QStringLiteral("%1 MB").arg(double(QFileInfo(file).size()) / (1024.0 * 1024.0), 0, 'f', 1);
}

// A part's figure with numbered boxes where the catalogue puts its
// callouts: scaled to the reference display, as the program shows it.
void writeSample(const CatalogueModel &model, const PartRow &p, const QString &file)
{
    // p.figure indexes model.recipes, so it must be 0 or more; both callers skip parts whose
    // figure is -1.
    const ExplodedFigure figure(model.recipes[size_t(p.figure)]);
    // Stretched to the reference size because the callout positions are given in reference-display
    // coordinates, which the boxes below use directly.
    QImage shown =
        figure.render().scaled(figure.reference(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&shown);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    painter.setFont(font);
    for (const CalloutRow &c : model.callouts) {
        if (c.part != p.key)
            continue;
        // QRect takes left then top, so the horizontal c.y goes first and the vertical c.x second.
        const QRect box(c.y, c.x, ExplodedFigure::CalloutWidth, ExplodedFigure::CalloutHeight);
        // Colour by kind: white for an assembly member, pale yellow for a kit item, grey
        // otherwise; montagem is tested first, so a callout with both keys is white.
        painter.fillRect(box, c.montagem  ? QColor(255, 255, 255)
                              : c.kitItem ? QColor(255, 255, 160)
                                          : QColor(230, 230, 230));
        painter.setPen(Qt::blue);
        painter.drawText(box, Qt::AlignCenter, c.text);
    }
    // Ends painting before the image is saved, so every box is on it.
    painter.end();
    // A failed save throws, which run() catches and reports as a failure of the current stage.
    if (!shown.save(file))
        throw std::runtime_error(QStringLiteral("cannot write %1").arg(file).toStdString());
}

// Counts everything a recipe draws: the members plus the loose kit items and the items outside the
// set.
int drawnItems(const FigureRecipe &r)
{
    return int(r.members.size()) + r.loose + r.outside;
}

// Ten assemblies spread over the drawing sizes, for a look at the figures.
void writeSamples(const CatalogueModel &model, const QString &dir)
{
    if (!QDir().mkpath(dir))
        throw std::runtime_error(QStringLiteral("cannot create %1").arg(dir).toStdString());
    QSet<int> taken;
    // For each target, the figure not yet taken whose item count is closest wins; with counts 9
    // and 12 and target 11, 12 wins (1 away). The strict < keeps the earlier part on a tie.
    for (int target : {5, 8, 11, 14, 18, 22, 26, 30, 35, 40}) {
        const PartRow *best = nullptr;
        for (const PartRow &p : model.parts) {
            if (p.figure < 0 || taken.contains(p.figure))
                continue;
            const int items = drawnItems(model.recipes[size_t(p.figure)]);
            if (!best ||
                std::abs(items - target) < std::abs(drawnItems(model.recipes[size_t(best->figure)]) - target))
                best = &p;
        }
        // Stops early once every figure is taken, so fewer than ten files can be written.
        if (!best)
            return;
        // Marking the figure index, not the part, also skips the other parts that share this
        // recipe.
        taken.insert(best->figure);
        // The item count is padded to two digits, so 7 items give "figura-07-itens-" followed by
        // the part number.
        writeSample(model, *best,
                    QDir(dir).filePath(
                        QStringLiteral("figura-%1-itens-%2.png")
                            .arg(drawnItems(model.recipes[size_t(best->figure)]), 2, 10, QLatin1Char('0'))
                            .arg(best->number)));
    }
}

} // namespace

QString CatalogueGenerator::catalogueFile(const QString &dir)
{
    return QDir(dir).absoluteFilePath(QStringLiteral("TELKA.FDB"));
}
QString CatalogueGenerator::pictureFile(const QString &dir)
{
    return QDir(dir).absoluteFilePath(QStringLiteral("IMG.FDB"));
}

CatalogueGenerator::Result CatalogueGenerator::run()
{
    Result result;
    const QString dir = m_options.outputDir;
    const QString telka = catalogueFile(dir), img = pictureFile(dir);
    // Either file alone counts as an existing catalogue.
    const bool exists = QFileInfo::exists(telka) || QFileInfo::exists(img);
    if (exists && !m_options.replace) {
        result.error = QStringLiteral("%1 already holds a catalogue (TELKA.FDB or IMG.FDB); "
                                      "use --replace to overwrite it")
                           .arg(QDir::toNativeSeparators(QDir(dir).absolutePath()));
        return result;
    }
    if (!QDir().mkpath(dir)) {
        result.error = QStringLiteral("cannot create the folder %1").arg(dir);
        return result;
    }
    // Build beside the final names and move into place at the end, so an
    // existing catalogue survives a failed run.
    const QString telkaNew = telka + QStringLiteral(".new"), imgNew = img + QStringLiteral(".new");
    // Clears ".new" files left by an earlier failed run before they are built again.
    QFile::remove(telkaNew);
    QFile::remove(imgNew);

    QElapsedTimer total, step;
    total.start();
    // Updated before each step, so the error message names the step that threw.
    QString stage;
    try {
        stage = QStringLiteral("building the catalogue content");
        step.start();
        CatalogueBuilder builder(m_options.seed, m_options.size);
        const CatalogueModel model = builder.build();
        // step.restart() returns the elapsed time and restarts the timer, so each report line
        // times only its own stage.
        result.report << QStringLiteral(
                             "content: %1 products, %2 kits, %3 callouts, %4 cross references in %5 ms")
                             .arg(model.parts.size())
                             .arg(model.kits.size())
                             .arg(model.callouts.size())
                             .arg(model.crossRefs.size())
                             .arg(step.restart());

        // The single sample shows the first part in model order that has a figure; nothing is
        // written if no part has one.
        if (!m_options.sampleFigure.isEmpty()) {
            const auto first = std::find_if(model.parts.begin(), model.parts.end(),
                                            [](const PartRow &p) { return p.figure >= 0; });
            if (first != model.parts.end())
                writeSample(model, *first, m_options.sampleFigure);
        }
        if (!m_options.sampleFigures.isEmpty())
            writeSamples(model, m_options.sampleFigures);

        stage = QStringLiteral("writing TELKA.FDB");
        // The writers live inside the callbacks, so their counts are copied out through captured
        // references.
        qint64 rows = 0;
        db::buildDatabase(telkaNew, db::schema::catalogueDdl(), [&](db::Database &d) {
            CatalogueWriter writer(d);
            writer.write(model);
            ParametrosWriter(d).write();
            rows = writer.rowCount();
        });
        result.report << QStringLiteral("TELKA.FDB: %1 rows in %2 ms").arg(rows).arg(step.restart());

        stage = QStringLiteral("writing IMG.FDB");
        int drawn = 0;
        qint64 drawMs = 0, storeMs = 0;
        db::buildDatabase(imgNew, db::schema::pictureDdl(), [&](db::Database &d) {
            PictureWriter writer(d, m_options.size.photoSize);
            writer.write(model);
            rows = writer.rowCount();
            drawn = writer.picturesDrawn();
            drawMs = writer.drawMs();
            storeMs = writer.storeMs();
        });
        result.report << QStringLiteral("IMG.FDB: %1 rows, %2 pictures drawn in %3 ms, stored in %4 ms, "
                                        "%5 ms in all")
                             .arg(rows)
                             .arg(drawn)
                             .arg(drawMs)
                             .arg(storeMs)
                             .arg(step.restart());

        stage = QStringLiteral("moving the new files into place");
        // QFile::rename does not overwrite an existing file, so the old target is removed first.
        for (const auto &[from, to] : {std::pair{telkaNew, telka}, std::pair{imgNew, img}}) {
            if (QFileInfo::exists(to) && !QFile::remove(to))
                throw std::runtime_error(QStringLiteral("cannot replace %1").arg(to).toStdString());
            if (!QFile::rename(from, to))
                throw std::runtime_error(
                    QStringLiteral("cannot rename %1 to %2").arg(from, to).toStdString());
        }
    } catch (const db::DatabaseError &e) {
        result.error = QStringLiteral("failed while %1: %2").arg(stage, e.message());
    } catch (const std::exception &e) {
        // Other failures, including the runtime_errors thrown above, get the same stage label.
        result.error = QStringLiteral("failed while %1: %2").arg(stage, QString::fromLocal8Bit(e.what()));
    }
    // On any error both ".new" files are deleted; the final files are not touched here.
    if (!result.error.isEmpty()) {
        QFile::remove(telkaNew);
        QFile::remove(imgNew);
        return result;
    }
    // Sizes are read from the final names, which the move has just filled.
    result.report << QStringLiteral("sizes: TELKA.FDB %1, IMG.FDB %2").arg(megabytes(telka), megabytes(img));
    result.report << QStringLiteral("total: %1 s").arg(double(total.elapsed()) / 1000.0, 0, 'f', 1);
    result.ok = true;
    return result;
}

} // namespace tools

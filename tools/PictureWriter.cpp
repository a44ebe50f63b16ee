/*
 * Renders every picture a CatalogueModel refers to and stores them in IMG_PECA and IMG_REPARO.
 * Photos, enlarged views and exploded figures are drawn in three parallel passes. Each pass
 * returns its results in input order, so the photo and figure indices held by part and kit rows
 * address the lists directly. Drawing time and storing time are recorded separately and can be
 * read, with the row and picture counts, after write returns.
 */
#include "PictureWriter.h"

#include "BulkInsert.h"
#include "ExplodedFigure.h"
#include "PictureFactory.h"

#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentMap>

namespace tools {

// Static so that it can be passed to blockingMapped as a plain function.
QByteArray PictureWriter::figure(const FigureRecipe &recipe)
{
    return ExplodedFigure(recipe).png();
}

void PictureWriter::write(const CatalogueModel &model)
{
    QElapsedTimer t;
    t.start();
    const int size = m_photoSize;
    // Copied into a QList so that the mapped results come back as a QList in the same order as
    // model.photos.
    const QList<QByteArray> photos =
        QtConcurrent::blockingMapped(QList<CatalogueModel::Photo>(model.photos.begin(), model.photos.end()),
                                     [size](const CatalogueModel::Photo &p) {
                                         return p.kit
                                                    ? PictureFactory::kitPhoto(p.variant, size)
                                                    : PictureFactory::productPhoto(p.shape, p.variant, size);
                                     });
    // Parts without components show a larger view of the product where the
    // exploded figure would be.
    const int viewSize = 2 * size;
    const QList<QByteArray> views = QtConcurrent::blockingMapped(
        QList<CatalogueModel::Photo>(model.photos.begin(), model.photos.end()),
        [viewSize](const CatalogueModel::Photo &p) {
            // Kits get an empty entry, which keeps views index-aligned with photos.
            return p.kit ? QByteArray() : PictureFactory::productPhoto(p.shape, p.variant, viewSize);
        });
    const QList<QByteArray> figures = QtConcurrent::blockingMapped(
        QList<FigureRecipe>(model.recipes.begin(), model.recipes.end()), &PictureWriter::figure);
    // The sum of the three list sizes; it includes the empty kit entries in views.
    m_drawn = int(photos.size() + views.size() + figures.size());
    // restart returns the drawing time and resets the timer, so m_storeMs covers only the inserts.
    m_drawMs = t.restart();

    BulkInsert parts(m_database, "IMG_PECA", {"CHAVE_PECA", "FIGURA_DETALHADA", "FOTO_PECA_PESQUISA"}, 500);
    for (const PartRow &p : model.parts) {
        if (p.photo < 0 && p.figure < 0)
            continue;
        // The figure column holds the exploded figure if there is one. Otherwise a part that has a
        // photo gets its double-size view, and anything else gets null. Example: figure -1, isPart
        // true and photo 7 give views[7].
        const QVariant figure = p.figure >= 0              ? QVariant(figures[p.figure])
                                : p.isPart && p.photo >= 0 ? QVariant(views[p.photo])
                                                           : QVariant();
        parts.add({p.key, figure, p.photo >= 0 ? QVariant(photos[p.photo]) : QVariant()});
    }
    parts.finish();
    BulkInsert kits(m_database, "IMG_REPARO", {"CHAVE_REPARO", "FOTO"}, 500);
    // Kits without a photo get no IMG_REPARO row.
    for (const KitRow &k : model.kits)
        if (k.photo >= 0)
            kits.add({k.key, photos[k.photo]});
    kits.finish();
    m_rows = parts.count() + kits.count();
    m_storeMs = t.elapsed();
}

} // namespace tools

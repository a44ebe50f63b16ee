#pragma once

#include "CatalogueModel.h"

#include <QByteArray>

#include <vector>

namespace db {
class Database;
}

namespace tools {

// Draws the photos and exploded figures a model needs (in parallel, each
// picture once) and writes the picture rows of IMG.FDB.
class PictureWriter
{
public:
    PictureWriter(db::Database &database, int photoSize) : m_database(database), m_photoSize(photoSize) {}

    void write(const CatalogueModel &model);
    qint64 rowCount() const { return m_rows; }
    int picturesDrawn() const { return m_drawn; }
    qint64 drawMs() const { return m_drawMs; }
    qint64 storeMs() const { return m_storeMs; }

    // The drawing of one recipe, as stored.
    static QByteArray figure(const FigureRecipe &recipe);

private:
    db::Database &m_database;
    int m_photoSize;
    qint64 m_rows = 0;
    int m_drawn = 0;
    qint64 m_drawMs = 0;
    qint64 m_storeMs = 0;
};

} // namespace tools

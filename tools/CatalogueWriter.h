#pragma once

#include "CatalogueModel.h"

namespace db {
class Database;
}

namespace tools {

// Writes the catalogue rows of a model into an open TELKA.FDB, in an order
// that satisfies every foreign key.
class CatalogueWriter
{
public:
    explicit CatalogueWriter(db::Database &database) : m_database(database) {}

    void write(const CatalogueModel &model);
    qint64 rowCount() const { return m_rows; }

private:
    void products(const CatalogueModel &model);
    void structure(const CatalogueModel &model);
    void vehicles(const CatalogueModel &model);
    void bulletins(const CatalogueModel &model);

    db::Database &m_database;
    qint64 m_rows = 0;
};

} // namespace tools

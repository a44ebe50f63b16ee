#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace db {
class Database;
class Statement;
} // namespace db

namespace tools {

// Inserts many rows into one table through a single prepared statement,
// committing every few thousand rows so the engine's undo log stays small.
class BulkInsert
{
public:
    BulkInsert(db::Database &database, const QString &table, const QStringList &columns,
               int commitEvery = 5000);
    ~BulkInsert();

    // Values in the order of the columns; a null QVariant is NULL.
    void add(const QVariantList &values);
    void finish();
    qint64 count() const { return m_count; }

private:
    db::Database &m_database;
    QStringList m_columns;
    std::unique_ptr<db::Statement> m_statement;
    int m_commitEvery;
    qint64 m_count = 0;
};

} // namespace tools

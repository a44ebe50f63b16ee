/*
 * Inserts rows into one table through a single statement prepared with one named parameter per
 * column; add binds and executes one row and commits on the default transaction after every
 * commitEvery rows, and finish commits whatever remains.
 */
#include "BulkInsert.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace tools {

BulkInsert::BulkInsert(db::Database &database, const QString &table, const QStringList &columns,
                       int commitEvery)
    : m_database(database), m_columns(columns), m_commitEvery(commitEvery)
{
    QStringList params;
    for (const QString &c : columns)
        params << QLatin1Char(':') + c;
    m_statement = std::make_unique<db::Statement>(&database, database.defaultTransaction());
    m_statement->prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
}

BulkInsert::~BulkInsert() = default;

void BulkInsert::add(const QVariantList &values)
{
    // Values past the end of the list are bound as null.
    for (int i = 0; i < m_columns.size(); ++i)
        m_statement->setParam(m_columns[i], i < values.size() ? values[i] : QVariant());
    m_statement->execute();
    if (++m_count % m_commitEvery == 0)
        m_database.defaultTransaction()->commitRetaining();
}

void BulkInsert::finish()
{
    m_database.defaultTransaction()->commitRetaining();
}

} // namespace tools

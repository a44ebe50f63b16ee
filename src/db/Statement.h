#pragma once

#include "SqlParams.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

namespace db {

class Database;
class Transaction;

// Description of one result column.
struct Column
{
    QString name;     // alias as the query names it
    QString relation; // table it comes from, when there is one
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charset = 0;
    bool nullable = true;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// A prepared statement with named parameters. Values cross as QVariant:
// integers, double (also for scaled NUMERIC/DECIMAL), QString for text and
// text blobs, QByteArray for binary blobs, QDate, QTime, QDateTime, bool;
// a null QVariant is SQL NULL.
class Statement
{
public:
    Statement(Database *database, Transaction *transaction);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void prepare(const QString &sql);
    bool isPrepared() const;
    bool isSelect() const;
    // The engine's access plan of the prepared statement.
    QString plan() const;
    // Unique parameter names in order of first appearance, upper case.
    QStringList paramNames() const { return m_parsed.uniqueNames(); }
    bool hasParam(const QString &name) const;
    void setParam(const QString &name, const QVariant &value);
    void clearParams() { m_values.clear(); }

    // Runs a statement that returns no cursor. Statements with a singleton
    // output (RETURNING, EXECUTE PROCEDURE) leave it in singletonRow().
    void execute();
    const QVariantList &singletonRow() const { return m_singleton; }
    int affectedRows() const { return m_affected; }

    void open();
    bool fetch(QVariantList &row);
    void close();
    bool isOpen() const;

    const QVector<Column> &columns() const { return m_columns; }

private:
    struct Impl;
    void bindInput();
    QVariantList decodeRow(const unsigned char *buffer);

    Database *m_database;
    Transaction *m_transaction;
    ParsedSql m_parsed;
    QHash<QString, QVariant> m_values;
    QVector<Column> m_columns;
    QVariantList m_singleton;
    int m_affected = 0;
    std::unique_ptr<Impl> d;
};

} // namespace db

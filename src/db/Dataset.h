#pragma once

#include "AbstractDataset.h"

#include <QHash>
#include <memory>

namespace db {

class Database;
class Transaction;
class Statement;

// A dataset over a query of a Database. The select text carries :NAME
// parameters; changes are applied through explicit insert, modify and delete
// texts whose :FIELD parameters take the row's values and :OLD_FIELD ones
// the values before the edit.
class Dataset : public AbstractDataset
{
    Q_OBJECT
public:
    explicit Dataset(Database *database = nullptr, QObject *parent = nullptr);
    ~Dataset() override;

    Database *database() const { return m_database; }
    void setDatabase(Database *database);
    // Defaults to the database's own transaction.
    Transaction *transaction() const;
    void setTransaction(Transaction *transaction);

    QString selectSql() const { return m_selectSql; }
    void setSelectSql(const QString &sql);
    QString insertSql() const { return m_insertSql; }
    void setInsertSql(const QString &sql) { m_insertSql = sql; }
    QString modifySql() const { return m_modifySql; }
    void setModifySql(const QString &sql) { m_modifySql = sql; }
    QString deleteSql() const { return m_deleteSql; }
    void setDeleteSql(const QString &sql) { m_deleteSql = sql; }
    QString refreshSql() const { return m_refreshSql; }
    void setRefreshSql(const QString &sql) { m_refreshSql = sql; }

    // Parameters of the select text, by name (case does not matter).
    QStringList paramNames() const;
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return m_params.value(name.toUpper()); }

    // Columns the result must have; opening fails naming the first missing one.
    void setRequiredFields(const QStringList &fields) { m_required = fields; }

    // Runs the select text as a statement without a cursor.
    void execSql();
    // Re-reads the current row through the refresh text.
    void refreshRecord();

protected:
    void doOpen() override;
    bool doFetch(int count) override;
    void doClose() override;
    void doInsert(const QVariantList &row) override;
    void doUpdate(const QVariantList &oldRow, const QVariantList &newRow) override;
    void doDelete(const QVariantList &row) override;
    void applyMasterValues(AbstractDataset *master) override;

private:
    void runChange(const QString &sql, const QVariantList &oldRow, const QVariantList &newRow,
                   const char *what);
    void requireDatabase() const;

    Database *m_database = nullptr;
    Transaction *m_transaction = nullptr;
    QString m_selectSql, m_insertSql, m_modifySql, m_deleteSql, m_refreshSql;
    QHash<QString, QVariant> m_params;
    QStringList m_required;
    std::unique_ptr<Statement> m_select;
    QString m_preparedText;
};

} // namespace db

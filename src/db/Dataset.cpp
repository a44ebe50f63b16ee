/*
 * Runs a Dataset through Statement objects. doOpen prepares the select text (reusing the prepared
 * statement while the text is unchanged), turns its columns into field definitions, checks the
 * required fields, binds parameters from m_params, then opens a cursor or just executes. doFetch
 * appends rows into the base class's buffer, and runChange prepares a one-off statement per
 * insert, modify or delete. The cursor closes when the transaction signals aboutToEnd, and before
 * a disconnect the prepared statement is dropped as well.
 */
#include "Dataset.h"
#include "Database.h"
#include "Statement.h"
#include "Transaction.h"

#include <firebird/Interface.h>

namespace db {

namespace {

// Maps an engine column type to a field kind. Scaled integers become Float: a column with type
// SQL_LONG and scale -2 is read as Float, not Integer. Types not listed keep FieldDef's default
// kind.
FieldDef defFromColumn(const Column &c)
{
    FieldDef f;
    f.name = c.name;
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        f.kind = FieldDef::Kind::Text;
        f.size = int(c.length);
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        f.kind = c.scale < 0 ? FieldDef::Kind::Float : FieldDef::Kind::Integer;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        f.kind = FieldDef::Kind::Float;
        break;
    case SQL_TYPE_DATE:
        f.kind = FieldDef::Kind::Date;
        break;
    case SQL_TYPE_TIME:
        f.kind = FieldDef::Kind::Time;
        break;
    case SQL_TIMESTAMP:
        f.kind = FieldDef::Kind::DateTime;
        break;
    case SQL_BOOLEAN:
        f.kind = FieldDef::Kind::Boolean;
        break;
    case SQL_BLOB:
        f.kind = c.subType == 1 ? FieldDef::Kind::Memo : FieldDef::Kind::Blob;
        break;
    default:
        break;
    }
    return f;
}

} // namespace

Dataset::Dataset(Database *database, QObject *parent) : AbstractDataset(parent)
{
    setDatabase(database);
}

Dataset::~Dataset()
{
    m_select.reset();
}

void Dataset::setDatabase(Database *database)
{
    // The prepared statement belongs to the old attachment and transaction, so it is dropped along
    // with the open cursor.
    close();
    m_select.reset();
    m_database = database;
    if (m_database) {
        // Cursors die with a hard commit or with the attachment.
        connect(m_database, &Database::beforeDisconnect, this, [this] {
            close();
            m_select.reset();
        });
        // Connects to whatever transaction() returns now: an explicitly set transaction if there
        // is one, else the database's default.
        connect(transaction(), &Transaction::aboutToEnd, this, [this] { close(); });
    }
}

Transaction *Dataset::transaction() const
{
    if (m_transaction)
        return m_transaction;
    return m_database ? m_database->defaultTransaction() : nullptr;
}

void Dataset::setTransaction(Transaction *transaction)
{
    close();
    m_select.reset();
    m_transaction = transaction;
    if (m_transaction)
        connect(m_transaction, &Transaction::aboutToEnd, this, [this] { close(); });
}

void Dataset::setSelectSql(const QString &sql)
{
    // Setting the same text keeps the dataset open and the statement prepared.
    if (sql == m_selectSql)
        return;
    close();
    m_selectSql = sql;
    m_select.reset();
}

QStringList Dataset::paramNames() const
{
    return parseNamedParams(m_selectSql).uniqueNames();
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    // Keys are stored upper-cased; param() upper-cases its argument the same way.
    m_params.insert(name.toUpper(), value);
}

void Dataset::requireDatabase() const
{
    if (!m_database || !m_database->isConnected())
        throwError(QStringLiteral("Banco de dados não conectado."));
}

void Dataset::applyMasterValues(AbstractDataset *master)
{
    for (const QString &p : paramNames()) {
        const int i = master->fieldIndex(p);
        // A closed master binds a null value; parameters that name no master field keep whatever
        // value they had.
        if (i >= 0)
            m_params.insert(p, master->isActive() ? master->currentValue(i) : QVariant());
    }
}

void Dataset::doOpen()
{
    requireDatabase();
    // Preparing again happens only when no statement exists or the text differs from the one last
    // prepared.
    if (!m_select || m_preparedText != m_selectSql) {
        m_select.reset();
        auto s = std::make_unique<Statement>(m_database, transaction());
        s->prepare(m_selectSql);
        m_select = std::move(s);
        m_preparedText = m_selectSql;
    }
    QVector<FieldDef> defs;
    for (const Column &c : m_select->columns())
        defs << defFromColumn(c);
    // Names are compared ignoring case, and the first missing one throws before any field
    // definitions are set.
    for (const QString &req : std::as_const(m_required)) {
        const bool found = std::any_of(defs.cbegin(), defs.cend(), [&](const FieldDef &f) {
            return f.name.compare(req, Qt::CaseInsensitive) == 0;
        });
        if (!found)
            throwError(QStringLiteral("Field '%1' not found").arg(req));
    }
    setFieldDefs(defs);
    // Every parameter is rebound on each open; a name missing from m_params binds an invalid
    // QVariant.
    m_select->clearParams();
    for (const QString &p : m_select->paramNames())
        m_select->setParam(p, m_params.value(p));
    // Non-select text is only executed, leaves no open cursor, and doFetch then returns false.
    if (m_select->isSelect())
        m_select->open();
    else
        m_select->execute();
}

// Returns true only when all count rows were appended: with 100 rows left, count 256 appends 100
// and returns false.
bool Dataset::doFetch(int count)
{
    if (!m_select || !m_select->isOpen())
        return false;
    QVariantList row;
    for (int i = 0; i < count; ++i) {
        if (!m_select->fetch(row))
            return false;
        appendRow(row);
    }
    return true;
}

void Dataset::doClose()
{
    if (m_select)
        m_select->close();
}

void Dataset::runChange(const QString &sql, const QVariantList &oldRow, const QVariantList &newRow,
                        const char *what)
{
    if (sql.trimmed().isEmpty())
        throwError(QStringLiteral("No %1 statement is defined").arg(QLatin1String(what)));
    requireDatabase();
    Statement s(m_database, transaction());
    s.prepare(sql);
    for (const QString &p : s.paramNames()) {
        int i = -1;
        // :OLD_ID binds the pre-edit value of field ID. When the part after OLD_ names no field,
        // the full name is looked up below as a field or select parameter instead.
        if (p.startsWith(QLatin1String("OLD_"))) {
            i = fieldIndex(p.mid(4));
            s.setParam(p, i >= 0 ? oldRow.value(i) : QVariant());
            if (i >= 0)
                continue;
        }
        i = fieldIndex(p);
        // Parameters naming no field fall back to the select's parameter values.
        s.setParam(p, i >= 0 ? newRow.value(i) : m_params.value(p));
    }
    s.execute();
}

void Dataset::doInsert(const QVariantList &row)
{
    // Insert and delete pass the same row as old and new values.
    runChange(m_insertSql, row, row, "insert");
}

void Dataset::doUpdate(const QVariantList &oldRow, const QVariantList &newRow)
{
    runChange(m_modifySql, oldRow, newRow, "modify");
}

void Dataset::doDelete(const QVariantList &row)
{
    runChange(m_deleteSql, row, row, "delete");
}

// Uses a fresh statement, so the open cursor and prepared m_select are untouched.
void Dataset::execSql()
{
    requireDatabase();
    Statement s(m_database, transaction());
    s.prepare(m_selectSql);
    for (const QString &p : s.paramNames())
        s.setParam(p, m_params.value(p));
    s.execute();
}

void Dataset::refreshRecord()
{
    // Returns quietly when closed, empty or when no refresh text is set.
    if (!isActive() || isEmpty() || m_refreshSql.trimmed().isEmpty())
        return;
    requireDatabase();
    Statement s(m_database, transaction());
    s.prepare(m_refreshSql);
    for (const QString &p : s.paramNames()) {
        // OLD_X and X both take the current value of field X.
        const QString name = p.startsWith(QLatin1String("OLD_")) ? p.mid(4) : p;
        const int i = fieldIndex(name);
        s.setParam(p, i >= 0 ? currentValue(i) : m_params.value(p));
    }
    s.open();
    QVariantList row;
    // No row back leaves the buffered values as they were.
    if (!s.fetch(row))
        return;
    // Written straight into the buffer: a refresh is not an edit.
    for (int c = 0; c < s.columns().size(); ++c) {
        // Columns are matched to fields by name; result columns that are not fields are skipped.
        const int i = fieldIndex(s.columns()[c].name);
        if (i >= 0)
            refreshCurrentValue(i, row.value(c));
    }
    s.close();
}

} // namespace db

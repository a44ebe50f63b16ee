#pragma once

#include "DatabaseError.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

class AbstractDataset;

// What a dataset knows about one of its fields.
struct FieldDef
{
    QString name;
    enum class Kind
    {
        Text,
        Integer,
        Float,
        Date,
        Time,
        DateTime,
        Boolean,
        Blob,
        Memo
    } kind = Kind::Text;
    int size = 0; // characters for text fields
};

// A field of the current row, by value of its dataset and index; reads and
// writes go straight to the row buffer.
class Field
{
public:
    Field(AbstractDataset *dataset, int index) : m_dataset(dataset), m_index(index) {}

    QString name() const;
    const FieldDef &def() const;
    QVariant value() const;
    bool isNull() const;
    // Null reads as empty text, 0, 0.0 or an invalid date, as the views expect.
    QString asString() const;
    int asInteger() const;
    qlonglong asLargeInt() const;
    double asFloat() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    bool asBoolean() const;

    void setValue(const QVariant &value) const;
    void clear() const { setValue(QVariant()); }

private:
    AbstractDataset *m_dataset;
    int m_index;
};

// Position of a row by its place in the result. Like the record numbers it
// stands for, it still applies after a reopen when the result has a row
// there (which is how "reopen and keep the position" works).
struct Bookmark
{
    int row = -1;
    bool isNull() const { return row < 0; }
};

enum class DatasetState
{
    Inactive,
    Browse,
    Edit,
    Insert
};

enum LocateOption
{
    LocateExact = 0,
    LocateCaseInsensitive = 1,
    LocatePartialKey = 2
};
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

// The row-set machinery every dataset shares: a buffer of fetched rows with a
// cursor, navigation, fields by name, locate, bookmarks, master/detail links,
// the edit/insert/post/cancel/delete cycle and the notifications around them.
// Subclasses supply the rows (a query, a local file) and apply the changes.
class AbstractDataset : public QObject
{
    Q_OBJECT
public:
    explicit AbstractDataset(QObject *parent = nullptr);
    ~AbstractDataset() override;

    // Lifecycle
    void open();
    void close();
    bool isActive() const { return m_state != DatasetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    DatasetState state() const { return m_state; }

    // Navigation. recNo() counts from 1 like the grids show it; currentRow()
    // from 0; both are -1 / 0 on an empty dataset.
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int row);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const;
    int currentRow() const { return m_current; }
    int recNo() const { return m_current + 1; }
    // All rows: fetches the rest of the result first.
    int recordCount();
    int fetchedCount() const { return int(m_rows.size()); }
    bool canFetchMore() const { return isActive() && !m_allFetched; }
    void fetchMore(int count);
    void fetchAll();

    // Fields
    const QVector<FieldDef> &fieldDefs() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const;
    // Throws DatabaseError "<dataset>: Field '<name>' not found".
    Field fieldByName(const QString &name);
    Field field(int index) { return Field(this, index); }
    QVariant value(const QString &name) const;
    QVariant valueAt(int row, int column) const;
    void setValue(const QString &name, const QVariant &value) { fieldByName(name).setValue(value); }

    // Locate moves the cursor to the first matching row and returns true; on
    // no match the cursor stays where it was.
    bool locate(const QStringList &fields, const QVariantList &values, LocateOptions options = LocateExact);
    bool locate(const QString &field, const QVariant &value, LocateOptions options = LocateExact)
    {
        return locate(QStringList{field}, QVariantList{value}, options);
    }

    Bookmark bookmark() const { return Bookmark{m_current}; }
    bool bookmarkValid(const Bookmark &b);
    // Returns false (and stays put) when the bookmark no longer applies.
    bool gotoBookmark(const Bookmark &b);

    // Editing
    void edit();
    void insert(); // a new row before the current one
    void append(); // a new row at the end
    void post();
    void cancel();
    void remove();
    bool isModified() const { return m_modified; }

    // Master/detail: the detail takes its parameters from the master's
    // current row and reopens when that row changes.
    void setMaster(AbstractDataset *master);
    AbstractDataset *master() const { return m_master; }

    // Suspends display notifications (and detail reopening) for bulk moves.
    void disableControls() { ++m_disabled; }
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // A value as text the way fields show it (dates dd/MM/yyyy, decimal comma).
    static QString textOf(const QVariant &value);

    // Internal to Field.
    QVariant currentValue(int index) const;
    void setCurrentValue(int index, const QVariant &value);

signals:
    void beforeOpen();
    void afterOpen();
    void beforeClose();
    void afterClose();
    void afterScroll();
    void beforePost();
    void afterPost();
    void afterInsert();
    void afterEdit();
    void afterCancel();
    void beforeDelete();
    void afterDelete();
    // For views: rows [first, last] were appended by a fetch.
    void rowsFetched(int first, int last);
    // For views: one row's values changed, or rows were added or removed.
    void rowChanged(int row);
    void rowsReset();
    // For views: the cursor moved (suppressed while controls are disabled).
    void currentChanged(int row);

protected:
    // Called with the dataset still inactive; fills fields via setFieldDefs().
    virtual void doOpen() = 0;
    // Fetches up to count rows through appendRow(); returns false at the end.
    virtual bool doFetch(int count) = 0;
    virtual void doClose() = 0;
    virtual void doInsert(const QVariantList &row) = 0;
    virtual void doUpdate(const QVariantList &oldRow, const QVariantList &newRow) = 0;
    virtual void doDelete(const QVariantList &row) = 0;
    // Master/detail: take the master's current values.
    virtual void applyMasterValues(AbstractDataset *master) { Q_UNUSED(master); }
    // Lets a subclass fill a freshly inserted row (defaults).
    virtual void initNewRow(QVariantList &row) { Q_UNUSED(row); }

    void setFieldDefs(const QVector<FieldDef> &fields);
    void appendRow(const QVariantList &row) { m_rows.push_back(row); }
    // Replaces a value of the current row outside the edit cycle.
    void refreshCurrentValue(int index, const QVariant &value);
    QString datasetName() const;
    void throwError(const QString &message) const;

private:
    void ensureBrowse(const char *operation) const;
    bool ensureRow(int row);
    void setCurrent(int row, bool notify = true);
    void masterChanged();
    void beginInsertRow(int at);

    QVector<FieldDef> m_fields;
    QVector<QVariantList> m_rows;
    QVariantList m_oldRow;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_allFetched = true;
    bool m_modified = false;
    int m_insertedAt = -1;
    int m_savedCurrent = -1;
    DatasetState m_state = DatasetState::Inactive;
    int m_disabled = 0;
    bool m_masterChangedWhileDisabled = false;
    AbstractDataset *m_master = nullptr;
    QList<AbstractDataset *> m_details;
};

} // namespace db

Q_DECLARE_OPERATORS_FOR_FLAGS(db::LocateOptions)

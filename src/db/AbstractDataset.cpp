/*
 * Implements a buffered, cursor-based dataset over a subclass's do* hooks. open runs doOpen and
 * fetches a first batch of rows; further rows are fetched only when navigation, locate, bookmarks
 * or counts need them. Field objects read and write the current row by column index. Edits follow
 * Browse, Edit and Insert states: edit, insert or append start a change, post hands it to doInsert
 * or doUpdate, cancel restores the saved row, and navigation posts any pending change first.
 * Detail datasets reload when their master opens, scrolls or deletes a row, and this waits while
 * the master's controls are disabled.
 */
#include "AbstractDataset.h"
#include "Excecoes.h"
#include "TextCodec.h"

#include <QLocale>

#include <cmath>

namespace db {

namespace {

// Rows fetched by open; ensureRow also fetches at least this many at a time.
constexpr int kFirstFetch = 64;

bool isNumeric(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString toText(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::Double:
    // Fixed decimal comma with up to 15 significant digits, whatever the desktop's settings: 3.5
    // gives "3,5" and 1e20 gives "1e+20".
    case QMetaType::Float:
        // Fixed decimal comma, whatever the desktop's settings.
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
    case QMetaType::QByteArray:
        return decodeText(v.toByteArray());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

bool matches(const QVariant &have, const QVariant &want, LocateOptions options)
{
    // A null wanted value, or an empty string wanted against a null field, matches only null, so
    // locating "" finds rows whose field is NULL.
    if (want.isNull() ||
        (want.metaType().id() == QMetaType::QString && want.toString().isEmpty() && have.isNull()))
        return have.isNull();
    if (have.isNull())
        return false;
    // Numbers compare as doubles with exact equality; a wanted value that does not convert, such
    // as the string "abc", never matches.
    if (isNumeric(have) && (isNumeric(want) || want.canConvert<double>())) {
        bool ok = false;
        const double w = want.toDouble(&ok);
        return ok && have.toDouble() == w;
    }
    if (have.metaType().id() == QMetaType::QString) {
        const QString h = have.toString();
        const QString w = toText(want);
        const Qt::CaseSensitivity cs =
            options.testFlag(LocateCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // With LocatePartialKey, "Ab" matches "Abc" but not "xAb"; the case option applies to both
        // the partial and the full comparison.
        if (options.testFlag(LocatePartialKey))
            return h.startsWith(w, cs);
        return h.compare(w, cs) == 0;
    }
    if (have.metaType() == want.metaType())
        return have == want;
    // Values of different, non-numeric types are compared through their text forms, such as a date
    // against the string "01/02/2024".
    return toText(have) == toText(want);
}

} // namespace

// ---- Field ----------------------------------------------------------------

QString Field::name() const
{
    // Every accessor below works on the dataset's current row at the time of the call, not on the
    // row that was current when the Field was made.
    return def().name;
}
const FieldDef &Field::def() const
{
    return m_dataset->fieldDefs().at(m_index);
}
QVariant Field::value() const
{
    // With no current row this is an empty QVariant, which the converters below treat as null.
    return m_dataset->currentValue(m_index);
}
bool Field::isNull() const
{
    return value().isNull();
}
QString Field::asString() const
{
    const QVariant v = value();
    return v.isNull() ? QString() : toText(v);
}
int Field::asInteger() const
{
    // Values beyond int's range are cut down by the cast instead of raising an error.
    return int(asLargeInt());
}
qlonglong Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        // Text is trimmed before parsing, so " 42 " gives 42, while "4,2" or "" throw
        // ErroConversao.
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    if (v.metaType().id() == QMetaType::Double)
        return qlonglong(std::llround(v.toDouble()));
    return v.toLongLong();
}
double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    if (v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        // A decimal comma is accepted, so "3,5" gives 3.5, matching the text form toText produces.
        const double d = QString(v.toString()).trimmed().replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw ErroConversao(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    return v.toDouble();
}
QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}
QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}
QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QString)
        return encodeText(v.toString());
    return v.toByteArray();
}
bool Field::asBoolean() const
{
    return value().toBool();
}
void Field::setValue(const QVariant &value) const
{
    // Goes through setCurrentValue, so it throws unless the dataset is in Edit or Insert state.
    m_dataset->setCurrentValue(m_index, value);
}

// ---- AbstractDataset ------------------------------------------------------

QString AbstractDataset::textOf(const QVariant &value)
{
    return value.isNull() ? QString() : toText(value);
}

AbstractDataset::AbstractDataset(QObject *parent) : QObject(parent) {}

AbstractDataset::~AbstractDataset()
{
    // Unlinks this dataset in both directions so neither the master nor the details keep a
    // dangling pointer.
    if (m_master)
        m_master->m_details.removeAll(this);
    for (AbstractDataset *d : std::as_const(m_details))
        d->m_master = nullptr;
}

QString AbstractDataset::datasetName() const
{
    // The object name labels DatasetError messages, with "Dataset" when none is set.
    return objectName().isEmpty() ? QStringLiteral("Dataset") : objectName();
}

void AbstractDataset::throwError(const QString &message) const
{
    throw DatasetError(datasetName() + QStringLiteral(": ") + message);
}

void AbstractDataset::setFieldDefs(const QVector<FieldDef> &fields)
{
    m_fields = fields;
}

void AbstractDataset::open()
{
    if (isActive())
        return;
    emit beforeOpen();
    // Master values are applied before doOpen so the detail's query uses the master's current row.
    if (m_master)
        applyMasterValues(m_master);
    m_rows.clear();
    // Field definitions are cleared here; doOpen is expected to set them again through
    // setFieldDefs.
    m_fields.clear();
    doOpen();
    m_state = DatasetState::Browse;
    m_allFetched = false;
    m_modified = false;
    try {
        // m_allFetched is true when this first fetch reports that no further rows remain.
        m_allFetched = !doFetch(kFirstFetch);
    } catch (...) {
        m_state = DatasetState::Inactive;
        m_rows.clear();
        doClose();
        throw;
    }
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    // Bof is true after opening even when rows exist; eof is true only when the result is empty.
    m_eof = m_rows.isEmpty();
    emit rowsReset();
    emit afterOpen();
    emit afterScroll();
    if (!controlsDisabled())
        emit currentChanged(m_current);
    // Every detail reloads against the newly opened master.
    for (AbstractDataset *d : std::as_const(m_details))
        d->masterChanged();
}

void AbstractDataset::close()
{
    if (!isActive())
        return;
    // A pending edit or insert is cancelled, not posted, so unposted changes are lost on close.
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        cancel();
    emit beforeClose();
    doClose();
    m_rows.clear();
    m_oldRow.clear();
    m_state = DatasetState::Inactive;
    m_current = -1;
    m_bof = m_eof = true;
    m_allFetched = true;
    emit rowsReset();
    emit afterClose();
    // Details are closed along with their master.
    for (AbstractDataset *d : std::as_const(m_details))
        d->close();
}

void AbstractDataset::fetchMore(int count)
{
    if (!canFetchMore() || count <= 0)
        return;
    const int before = int(m_rows.size());
    m_allFetched = !doFetch(count);
    // rowsFetched gives the new row range: with 64 rows buffered and 30 more fetched it reports 64
    // to 93.
    if (m_rows.size() > before)
        emit rowsFetched(before, int(m_rows.size()) - 1);
}

void AbstractDataset::fetchAll()
{
    while (canFetchMore())
        fetchMore(1024);
}

int AbstractDataset::recordCount()
{
    // Forces every remaining row to be fetched, so on a large result this costs a full read.
    fetchAll();
    return int(m_rows.size());
}

bool AbstractDataset::isEmpty() const
{
    // Counts only rows already buffered; a closed dataset is always reported empty.
    return !isActive() || m_rows.isEmpty();
}

bool AbstractDataset::ensureRow(int row)
{
    if (row < 0)
        return false;
    // Fetches at least 64 rows at a time, or enough to reach row: with 64 buffered, row 200
    // fetches 137 more.
    while (row >= m_rows.size() && canFetchMore())
        fetchMore(std::max<int>(kFirstFetch, row + 1 - int(m_rows.size())));
    return row < m_rows.size();
}

void AbstractDataset::setCurrent(int row, bool notify)
{
    const bool moved = row != m_current;
    m_current = row;
    // Moving onto the same row emits nothing and does not reload details.
    if (!notify || !moved)
        return;
    emit afterScroll();
    if (!controlsDisabled())
        emit currentChanged(m_current);
    for (AbstractDataset *d : std::as_const(m_details))
        d->masterChanged();
}

void AbstractDataset::ensureBrowse(const char *operation) const
{
    // Only requires an open dataset; callers settle a pending edit themselves by posting.
    Q_UNUSED(operation);
    if (!isActive())
        throwError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void AbstractDataset::first()
{
    ensureBrowse("first");
    if (m_state != DatasetState::Browse)
        post();
    m_bof = true;
    m_eof = m_rows.isEmpty();
    setCurrent(m_rows.isEmpty() ? -1 : 0);
}

void AbstractDataset::last()
{
    ensureBrowse("last");
    if (m_state != DatasetState::Browse)
        post();
    fetchAll();
    m_eof = true;
    m_bof = m_rows.isEmpty();
    setCurrent(int(m_rows.size()) - 1);
}

void AbstractDataset::next()
{
    ensureBrowse("next");
    if (m_state != DatasetState::Browse)
        post();
    // At the end the cursor stays on the last row and only eof is set, which is what loops like
    // first()/eof()/next() rely on.
    if (ensureRow(m_current + 1)) {
        m_bof = false;
        m_eof = false;
        setCurrent(m_current + 1);
    } else {
        m_eof = true;
    }
}

void AbstractDataset::prior()
{
    ensureBrowse("prior");
    if (m_state != DatasetState::Browse)
        post();
    // At the first row the cursor stays put and only bof is set.
    if (m_current > 0) {
        m_bof = false;
        m_eof = false;
        setCurrent(m_current - 1);
    } else {
        m_bof = true;
    }
}

bool AbstractDataset::moveTo(int row)
{
    ensureBrowse("moveTo");
    // The row is checked before posting, so moving to a row that does not exist leaves a pending
    // edit unposted.
    if (!ensureRow(row))
        return false;
    if (m_state != DatasetState::Browse)
        post();
    m_bof = false;
    m_eof = false;
    setCurrent(row);
    return true;
}

QStringList AbstractDataset::fieldNames() const
{
    QStringList out;
    for (const FieldDef &f : m_fields)
        out << f.name;
    return out;
}

int AbstractDataset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // Names match without regard to case, and the first match wins.
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Field AbstractDataset::fieldByName(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throwError(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, i);
}

QVariant AbstractDataset::value(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throwError(QStringLiteral("Field '%1' not found").arg(name));
    return currentValue(i);
}

QVariant AbstractDataset::valueAt(int row, int column) const
{
    // Out-of-range row or column gives a null QVariant instead of an error.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}

QVariant AbstractDataset::currentValue(int index) const
{
    if (m_current < 0 || m_current >= m_rows.size())
        return {};
    return m_rows[m_current].value(index);
}

void AbstractDataset::setCurrentValue(int index, const QVariant &value)
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        throwError(QStringLiteral("Dataset not in edit or insert mode"));
    QVariantList &row = m_rows[m_current];
    // Pads a short row with nulls so that a column beyond the row's end can be written.
    while (row.size() <= index)
        row << QVariant();
    row[index] = value;
    m_modified = true;
    emit rowChanged(m_current);
}

void AbstractDataset::refreshCurrentValue(int index, const QVariant &value)
{
    // Unlike setCurrentValue, this needs no edit state and leaves m_modified as it is.
    if (m_current < 0 || m_current >= m_rows.size() || index < 0)
        return;
    QVariantList &row = m_rows[m_current];
    while (row.size() <= index)
        row << QVariant();
    row[index] = value;
    emit rowChanged(m_current);
}

bool AbstractDataset::locate(const QStringList &fields, const QVariantList &values, LocateOptions options)
{
    ensureBrowse("locate");
    // Any pending change is posted before searching, and every field name is resolved before any
    // row is read, so an unknown field throws without moving the cursor.
    if (m_state != DatasetState::Browse)
        post();
    QVector<int> idx;
    for (const QString &f : fields) {
        const int i = fieldIndex(f);
        if (i < 0)
            throwError(QStringLiteral("Field '%1' not found").arg(f));
        idx << i;
    }
    // Scans from row 0, fetching rows as it goes. A value missing from values is read as null and
    // so matches only null fields. When nothing matches, the cursor does not move.
    for (int r = 0; ensureRow(r); ++r) {
        bool all = true;
        for (int k = 0; k < idx.size() && all; ++k)
            all = matches(m_rows[r].value(idx[k]), values.value(k), options);
        if (all) {
            m_bof = false;
            m_eof = false;
            setCurrent(r);
            return true;
        }
    }
    return false;
}

bool AbstractDataset::bookmarkValid(const Bookmark &b)
{
    // Checking a bookmark can fetch rows up to its position.
    return isActive() && !b.isNull() && ensureRow(b.row);
}

bool AbstractDataset::gotoBookmark(const Bookmark &b)
{
    if (!bookmarkValid(b))
        return false;
    return moveTo(b.row);
}

void AbstractDataset::edit()
{
    ensureBrowse("edit");
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return;
    // Editing an empty dataset starts a new row instead.
    if (m_rows.isEmpty()) {
        // Editing an empty dataset starts a new row, as the grids expect.
        append();
        return;
    }
    // The row as it was is kept for cancel and for doUpdate, which receives both old and new
    // values.
    m_oldRow = m_rows[m_current];
    m_modified = false;
    m_state = DatasetState::Edit;
    emit afterEdit();
}

void AbstractDataset::beginInsertRow(int at)
{
    // A change pending on another row is posted before the new row is inserted.
    if (m_state != DatasetState::Browse)
        post();
    QVariantList row;
    for (int i = 0; i < m_fields.size(); ++i)
        row << QVariant();
    // The new row holds one null per field, and initNewRow may then set defaults.
    initNewRow(row);
    m_savedCurrent = m_current;
    m_rows.insert(at, row);
    m_insertedAt = at;
    m_modified = false;
    m_state = DatasetState::Insert;
    m_current = at;
    m_bof = m_eof = false;
    // rowsReset, not a single-row signal, is emitted because rows after the insertion point shift
    // down by one.
    emit rowsReset();
    emit afterInsert();
    if (!controlsDisabled())
        emit currentChanged(m_current);
}

void AbstractDataset::insert()
{
    ensureBrowse("insert");
    beginInsertRow(m_current < 0 ? 0 : m_current);
}

void AbstractDataset::append()
{
    ensureBrowse("append");
    // Everything is fetched first so the new row lands after the true last row, not after the rows
    // buffered so far.
    fetchAll();
    beginInsertRow(int(m_rows.size()));
}

void AbstractDataset::post()
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    emit beforePost();
    // If doInsert or doUpdate throws, the state and m_oldRow are left unchanged, so the row can be
    // posted again or cancelled.
    if (m_state == DatasetState::Insert)
        doInsert(m_rows[m_current]);
    else
        doUpdate(m_oldRow, m_rows[m_current]);
    m_state = DatasetState::Browse;
    m_oldRow.clear();
    m_modified = false;
    emit rowChanged(m_current);
    emit afterPost();
}

void AbstractDataset::cancel()
{
    if (m_state == DatasetState::Insert) {
        m_rows.removeAt(m_insertedAt);
        m_state = DatasetState::Browse;
        // The row that was current before the insert comes back, moved to the last row if it is
        // now past the end, and -1 when no rows are left.
        int back = m_savedCurrent;
        if (back >= m_rows.size())
            back = int(m_rows.size()) - 1;
        m_current = back;
        m_eof = m_rows.isEmpty();
        emit rowsReset();
    } else if (m_state == DatasetState::Edit) {
        m_rows[m_current] = m_oldRow;
        m_state = DatasetState::Browse;
        emit rowChanged(m_current);
    } else {
        return;
    }
    m_oldRow.clear();
    m_modified = false;
    emit afterCancel();
    if (!controlsDisabled())
        emit currentChanged(m_current);
}

void AbstractDataset::remove()
{
    ensureBrowse("delete");
    // Deleting a row that was never posted only discards it, and no doDelete is called.
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_state == DatasetState::Edit)
        cancel();
    if (m_rows.isEmpty())
        throwError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    emit beforeDelete();
    doDelete(m_rows[m_current]);
    m_rows.removeAt(m_current);
    // When the last buffered row was deleted, one more fetch is tried so the cursor moves to the
    // next row from the source. For example, with 64 rows buffered and row 63 deleted, the next
    // fetched row becomes row 63; only when none exists does the cursor move back to row 62.
    if (m_current >= m_rows.size())
        ensureRow(m_current);
    if (m_current >= m_rows.size())
        m_current = int(m_rows.size()) - 1;
    m_eof = m_rows.isEmpty();
    emit rowsReset();
    emit afterDelete();
    emit afterScroll();
    if (!controlsDisabled())
        emit currentChanged(m_current);
    for (AbstractDataset *d : std::as_const(m_details))
        d->masterChanged();
}

void AbstractDataset::setMaster(AbstractDataset *master)
{
    // A dataset has at most one master; passing nullptr only detaches it.
    if (m_master)
        m_master->m_details.removeAll(this);
    m_master = master;
    if (m_master)
        m_master->m_details << this;
}

void AbstractDataset::masterChanged()
{
    if (!isActive())
        return;
    // While the master's controls are disabled the reload is only flagged, and enableControls
    // carries it out later.
    if (m_master && m_master->controlsDisabled()) {
        m_masterChangedWhileDisabled = true;
        return;
    }
    m_masterChangedWhileDisabled = false;
    // Reloading is a full close and open, which applies the master's current values again.
    close();
    open();
}

void AbstractDataset::enableControls()
{
    // Disabling nests as a counter: only the call that brings it back to zero emits signals, and
    // calls made when it is already zero are ignored.
    if (m_disabled == 0)
        return;
    if (--m_disabled > 0)
        return;
    emit rowsReset();
    emit currentChanged(m_current);
    // Only details flagged while disabled reload, each once, however many times the master moved.
    for (AbstractDataset *d : std::as_const(m_details)) {
        if (d->m_masterChangedWhileDisabled)
            d->masterChanged();
    }
}

} // namespace db

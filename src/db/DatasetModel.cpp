/*
 * Shows a dataset's fetched rows to a Qt view. m_rows counts the rows announced to the view: it
 * grows on rowsFetched and is recomputed on rowsReset, setColumns and setDataset. Columns reach
 * dataset fields by name through m_fieldIndex, a cache that data() rebuilds lazily. When the view
 * scrolls it calls fetchMore, which asks the dataset for 256 rows, and the resulting rowsFetched
 * signal inserts them.
 */
#include "DatasetModel.h"
#include "AbstractDataset.h"
#include "TextCodec.h"

namespace db {

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(AbstractDataset *dataset)
{
    // Drops every connection from the old dataset so its signals no longer reach this model.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (m_dataset) {
        connect(m_dataset, &AbstractDataset::rowsReset, this, &DatasetModel::reset);
        connect(m_dataset, &AbstractDataset::rowsFetched, this, [this](int, int last) {
            // Only rows beyond those already shown are inserted: with m_rows 256 and last 511,
            // rows 256 to 511 are inserted and m_rows becomes 512.
            if (last + 1 <= m_rows)
                return;
            beginInsertRows({}, m_rows, last);
            m_rows = last + 1;
            endInsertRows();
        });
        connect(m_dataset, &AbstractDataset::rowChanged, this, [this](int row) {
            // The whole row, across all columns, is reported as changed.
            if (row >= 0 && row < m_rows && !m_columns.isEmpty())
                emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
        });
    }
    reset();
}

void DatasetModel::setColumns(const QVector<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    // Column positions changed, so the field cache is cleared and rebuilt on the next data() call.
    m_fieldIndex.clear();
    m_rows = m_dataset ? m_dataset->fetchedCount() : 0;
    endResetModel();
}

void DatasetModel::setColumnTitle(int column, const QString &title)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int DatasetModel::columnOfField(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DatasetModel::reset()
{
    beginResetModel();
    m_fieldIndex.clear();
    // A closed dataset shows zero rows.
    m_rows = m_dataset && m_dataset->isActive() ? m_dataset->fetchedCount() : 0;
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString DatasetModel::displayText(const QVariant &value)
{
    // Pictures and documents have no text to show in a cell.
    if (value.metaType().id() == QMetaType::QByteArray)
        return {};
    return AbstractDataset::textOf(value);
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataset || index.row() >= m_rows || index.column() >= m_columns.size())
        return {};
    // The hook sees every role first, and a valid result wins even for display and edit.
    if (m_hook) {
        const QVariant v = m_hook(index.row(), index.column(), role);
        if (v.isValid())
            return v;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // Rebuilt whenever the cache size differs from the column count, after a reset or new columns;
    // const_cast is used because data() is const. A column naming no field maps to -1 and shows an
    // empty cell.
    if (m_fieldIndex.size() != m_columns.size()) {
        auto *self = const_cast<DatasetModel *>(this);
        self->m_fieldIndex.clear();
        for (const GridColumn &c : m_columns)
            self->m_fieldIndex << m_dataset->fieldIndex(c.field);
    }
    const int fi = m_fieldIndex[index.column()];
    if (fi < 0)
        return {};
    const QVariant v = m_dataset->valueAt(index.row(), fi);
    // Edit gets the raw value; display gets formatted text.
    return role == Qt::EditRole ? v : QVariant(displayText(v));
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_dataset && m_dataset->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid() && m_dataset)
        m_dataset->fetchMore(256);
}

} // namespace db

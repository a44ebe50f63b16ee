#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

#include <functional>

namespace db {

class AbstractDataset;

// A grid column over a dataset field: width in characters, as the grids
// declare them, and the title shown in the header.
struct GridColumn
{
    QString field;
    int widthChars = 10;
    QString title;
};

// Table model that shows a dataset's rows through a declared column list and
// fetches further rows as the view scrolls. Views add colours, fonts and
// pictures through the data hook instead of subclassing.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DatasetModel(QObject *parent = nullptr);

    void setDataset(AbstractDataset *dataset);
    AbstractDataset *dataset() const { return m_dataset; }

    void setColumns(const QVector<GridColumn> &columns);
    const QVector<GridColumn> &columns() const { return m_columns; }
    void setColumnTitle(int column, const QString &title);
    int columnOfField(const QString &field) const;

    // Called for every role; an invalid result falls back to the default.
    using DataHook = std::function<QVariant(int row, int column, int role)>;
    void setDataHook(DataHook hook) { m_hook = std::move(hook); }

    // Text shown for a value (dates as dd/MM/yyyy, decimals with a comma).
    static QString displayText(const QVariant &value);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    void reset();

    QPointer<AbstractDataset> m_dataset;
    QVector<GridColumn> m_columns;
    QVector<int> m_fieldIndex;
    int m_rows = 0;
    DataHook m_hook;
};

} // namespace db

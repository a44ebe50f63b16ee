#pragma once

#include "Database.h"
#include "Dataset.h"
#include "Transaction.h"

#include <QObject>

namespace db {

// Names a dataset for controls bound to it (the form designer's data source).
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(AbstractDataset *dataset = nullptr, QObject *parent = nullptr)
        : QObject(parent), m_dataset(dataset)
    {
    }
    AbstractDataset *dataset() const { return m_dataset; }
    void setDataset(AbstractDataset *dataset) { m_dataset = dataset; }

private:
    AbstractDataset *m_dataset;
};

// The data module: the two connections with their transactions, the scratch
// query and the parameters record, alive for the whole run.
class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    Database *Banco;
    Database *BancoImg;
    Transaction *Transacao;
    Transaction *TransacaoImg;
    Dataset *qAux;
    Dataset *tParam;
    DataSource *dsParam;

    // Commits the dataset's transaction keeping it (and its cursors) alive.
    void ConfirmaTransacao(AbstractDataset *dataset);

    // After posting a row whose key the database assigns, moves dataset to
    // that row and returns its key as text; returns empty text when the
    // current row already has a key. query defaults to qAux.
    QString ProximaChave(AbstractDataset *dataset, Dataset *query, const QString &keyField,
                         const QString &table);

    static const char *const kParamSelect;
    static const char *const kParamModify;
    static const char *const kParamRefresh;
};

} // namespace db

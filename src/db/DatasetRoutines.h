#pragma once

// Dataset helpers every screen uses: locating, reopening in place, one-off
// queries.

#include "AbstractDataset.h"

#include <QString>
#include <QVariant>

namespace db {

class Dataset;

// Moves to the first row whose field equals value exactly.
bool LocalizaRegistro(AbstractDataset *dataset, const QString &field, const QVariant &value);

// True when the bookmark is set and the dataset accepts it.
bool MarcadorValido(const Bookmark &bookmark, AbstractDataset *dataset);

// Reopens the dataset and returns to the row it was on; with a field name,
// the row must also hold value there, else the first row that matches value
// (ignoring case, prefix match for texts) is located.
bool AtualizaEReposiciona(AbstractDataset *dataset, const QString &field = {}, const QVariant &value = {});
inline bool AtualizaDataSet(AbstractDataset *dataset)
{
    return AtualizaEReposiciona(dataset);
}

// Runs sql on query. With a field name: returns that field of the first row
// as text and closes the query; without: returns empty text and leaves the
// query open on its first row.
QString ExecutaConsulta(Dataset *query, const QString &sql, const QString &field = {});

} // namespace db

/*
 * Helpers shared by screens, all working through AbstractDataset: locating a row, reopening in
 * place and running one-off queries.
 */
#include "DatasetRoutines.h"
#include "Dataset.h"

namespace db {

bool LocalizaRegistro(AbstractDataset *dataset, const QString &field, const QVariant &value)
{
    return dataset->locate(field, value, LocateExact);
}

bool MarcadorValido(const Bookmark &bookmark, AbstractDataset *dataset)
{
    try {
        return !bookmark.isNull() && dataset->bookmarkValid(bookmark);
    } catch (const DatabaseError &) {
        return false;
    }
}

bool AtualizaEReposiciona(AbstractDataset *dataset, const QString &field, const QVariant &value)
{
    if (!dataset->isActive())
        dataset->open();
    const Bookmark mark = dataset->bookmark();
    // The bookmark is taken before reopening, so the query runs again and the old row is sought.
    dataset->close();
    dataset->open();

    bool result = false;
    try {
        result = MarcadorValido(mark, dataset) && dataset->gotoBookmark(mark);
        if (result && !field.isEmpty()) {
            const Field f = dataset->fieldByName(field);
            result = !f.isNull() && f.asString() == AbstractDataset::textOf(value);
        }
    } catch (const DatabaseError &) {
        result = false;
    }
    // Locating by value happens only when the bookmark path failed and both a field and a
    // non-empty value were given.
    if (result || field.isEmpty() || value.isNull() ||
        (value.metaType().id() == QMetaType::QString && value.toString().isEmpty()))
        return result;
    try {
        return dataset->locate(field, value, LocateCaseInsensitive | LocatePartialKey);
    } catch (const DatabaseError &) {
        return false;
    }
}

QString ExecutaConsulta(Dataset *query, const QString &sql, const QString &field)
{
    query->close();
    query->setSelectSql(sql);
    query->open();
    if (field.isEmpty())
        return {};
    // Reads the first row, since the cursor has not moved after open.
    const QString out = query->fieldByName(field).asString();
    query->close();
    return out;
}

} // namespace db

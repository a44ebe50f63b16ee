#pragma once

#include <QString>
#include <QStringList>

namespace db {

// A query text with its :NAME parameters replaced by positional markers.
struct ParsedSql
{
    QString text;      // the text the engine prepares ('?' for each parameter)
    QStringList names; // one entry per marker, upper case, in order (repeats kept)
    QStringList uniqueNames() const;
};

// Finds :NAME parameters, skipping quoted strings, quoted identifiers and
// comments, where a colon is just a character.
ParsedSql parseNamedParams(const QString &sql);

} // namespace db

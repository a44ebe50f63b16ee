#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// The one place where database text meets Qt text. The catalogue files hold
// Windows-1252 bytes behind a connection character set that passes them
// through untouched, so every text crossing the database boundary goes
// through these two functions and nothing else.
QString decodeText(const char *data, qsizetype size);
inline QString decodeText(const QByteArray &bytes)
{
    return decodeText(bytes.constData(), bytes.size());
}

// Characters Windows-1252 cannot hold become '?'.
QByteArray encodeText(const QString &text);

} // namespace db

#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database engine (or by this layer on its behalf).
// message() holds the engine's full status text, one line per status entry,
// so callers can match constraint names in it.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, int sqlCode = 0, long gdsCode = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode),
          m_gdsCode(gdsCode)
    {
    }

    const QString &message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    long gdsCode() const { return m_gdsCode; }

private:
    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
};

// A fault this layer finds itself, not the engine (a field that does not
// exist, a closed dataset, a dataset not in edit mode, no connection). It is
// still a DatabaseError for the code that catches those, but the error
// handler shows it as an ordinary error, not in the database error dialog.
class DatasetError : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

} // namespace db

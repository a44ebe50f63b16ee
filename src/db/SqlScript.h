#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Database;

// Splits a script in the engine's isql dialect into statements: ';' ends a
// statement unless "SET TERM" chose another terminator; quoted text and
// comments are kept intact.
QStringList splitSqlScript(const QString &script);

// Runs every statement of the script, committing after each one so that
// later statements see the objects earlier ones created.
void runSqlScript(Database &database, const QString &script);

} // namespace db

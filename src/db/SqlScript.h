#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {

class Database;

// Splits a script in the engine's isql dialect into statements: ';' ends a
// statement unless "SET TERM" chose another terminator; quoted text and
// comments are kept intact.
QStringList splitSqlScript(const QString &script);

// Runs every statement of the script, committing after each one so that
// later statements see the objects earlier ones created.
void runSqlScript(Database &database, const QString &script);

// Recomputes the selectivity of every user index. Indexes created on empty
// tables keep a selectivity of zero, and the optimizer then chooses plans by
// it; a database filled after its DDL ran needs this before it is used.
void refreshIndexStatistics(Database &database);

// Creates a database file for bulk building (forced writes off), runs the DDL script on
// it, lets fill add the rows, commits and refreshes the index statistics.
void buildDatabase(const QString &path, const QString &ddl, const std::function<void(Database &)> &fill);

} // namespace db

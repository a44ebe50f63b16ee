/*
 * Splits an isql-style script into statements and runs them one at a time, committing after each,
 * then recomputes the statistics of user indexes. buildDatabase chains these steps: create the
 * file, open it, run the DDL, let the caller add rows, commit, refresh the statistics and close.
 * Every step uses the database's default transaction.
 */
#include "SqlScript.h"
#include "Database.h"
#include "DatabaseError.h"
#include "Statement.h"
#include "Transaction.h"

#include <QRegularExpression>

namespace db {

QStringList splitSqlScript(const QString &script)
{
    QStringList out;
    // The terminator starts as ';' and changes when a whole statement reads SET TERM x. Example:
    // "SET TERM ^ ;" ends at ';', flush sees "SET TERM ^", and '^' becomes the terminator; "SET
    // TERM ; ^" later restores ';'. The SET TERM statements themselves are not returned.
    QString term = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto flush = [&] {
        const QString s = current.trimmed();
        current.clear();
        if (s.isEmpty())
            return;
        const auto m = setTerm.match(s);
        if (m.hasMatch())
            term = m.captured(1);
        else
            out << s;
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            // A doubled quote inside a quoted run ('it''s') is skipped as a pair, so only a lone
            // quote closes the run. A quote that never closes runs to the end of the script.
            while (j < n && !(script[j] == c && !(j + 1 < n && script[j + 1] == c)))
                j += (script[j] == c) ? 2 : 1;
            j = std::min(j + 1, n);
            current += QStringView(script).mid(i, j - i);
            i = j;
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            // A line comment is dropped up to, but not including, the newline, which stays in the
            // statement text.
            qsizetype j = script.indexOf(u'\n', i);
            i = j < 0 ? n : j;
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            // Comments are dropped, so "SET TERM" after one is still seen.
            qsizetype j = script.indexOf(QStringLiteral("*/"), i + 2);
            i = j < 0 ? n : j + 2;
            // A space stands in for the dropped block comment so that the tokens on either side do
            // not join.
            current += u' ';
        } else if (QStringView(script).mid(i).startsWith(term)) {
            i += term.size();
            flush();
        } else {
            current += c;
            ++i;
        }
    }
    // Text after the last terminator still becomes a statement.
    flush();
    return out;
}

void runSqlScript(Database &database, const QString &script)
{
    for (const QString &statement : splitSqlScript(script)) {
        try {
            // Each statement gets its own commit, so a failure rolls back only the failing
            // statement; the earlier ones stay committed.
            database.executeImmediate(statement);
            database.defaultTransaction()->commit();
        } catch (const DatabaseError &e) {
            database.defaultTransaction()->rollback();
            // The rethrown error keeps the engine's SQL and GDS codes and appends at most the
            // first 400 characters of the failing statement.
            throw DatabaseError(e.message() + QStringLiteral("\nStatement: ") + statement.left(400),
                                e.sqlCode(), e.gdsCode());
        }
    }
}

void refreshIndexStatistics(Database &database)
{
    QStringList nomes;
    {
        Statement consulta(&database, database.defaultTransaction());
        consulta.prepare(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        consulta.open();
        QVariantList linha;
        while (consulta.fetch(linha))
            nomes << linha.value(0).toString();
        consulta.close();
    }
    for (const QString &nome : std::as_const(nomes))
        database.executeImmediate(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(nome));
    database.defaultTransaction()->commit();
}

void buildDatabase(const QString &path, const QString &ddl, const std::function<void(Database &)> &fill)
{
    // Forced writes stay off while the file is built in one go.
    Database::createDatabase(path, CreateOptions{8192, QStringLiteral("WIN1253"), false});
    Database d;
    d.setDatabaseName(path);
    d.open();
    runSqlScript(d, ddl);
    fill(d);
    // Commits whatever fill left uncommitted, so the statistics below are computed over all the
    // rows.
    d.defaultTransaction()->commit();
    refreshIndexStatistics(d);
    d.close();
}

} // namespace db

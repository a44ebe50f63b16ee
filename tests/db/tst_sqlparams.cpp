// Named parameters and script splitting, without a database.

#include "db/SqlParams.h"
#include "db/SqlScript.h"
#include "db/TextCodec.h"

#include <QtTest>

// Tests the SQL text helpers that need no database: named parameters, script splitting and the
// text codec.
class tst_SqlParams : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the input SQL, the expected text with each parameter replaced by ?, and the
    // parameter names in order of appearance, upper-cased.
    void parse_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // Names are matched case-insensitively: :Chave and :CHAVE both become CHAVE, and the name
        // is listed once per occurrence.
        QTest::newRow("repeated") << "SELECT * FROM T WHERE A = :Chave OR B = :CHAVE"
                                  << "SELECT * FROM T WHERE A = ? OR B = ?" << QStringList{"CHAVE", "CHAVE"};
        // Colons inside single- or double-quoted text are not parameters; a doubled quote stays
        // inside the string.
        QTest::newRow("in quotes") << "SELECT ':X', \":Y\" FROM T WHERE A = :A"
                                   << "SELECT ':X', \":Y\" FROM T WHERE A = ?" << QStringList{"A"};
        QTest::newRow("doubled quote") << "SELECT 'it''s :X' FROM T WHERE A = :A"
                                       << "SELECT 'it''s :X' FROM T WHERE A = ?" << QStringList{"A"};
        QTest::newRow("line comment") << "SELECT 1 -- :X here\nFROM T WHERE A=:A"
                                      << "SELECT 1 -- :X here\nFROM T WHERE A=?" << QStringList{"A"};
        QTest::newRow("block comment") << "SELECT /* :X */ 1 FROM T WHERE A=:OLD_A"
                                       << "SELECT /* :X */ 1 FROM T WHERE A=?" << QStringList{"OLD_A"};
        // The colon in '12:30' is quoted, and a colon followed by a digit never starts a name.
        QTest::newRow("time literal") << "SELECT CAST('12:30' AS TIME) FROM T"
                                      << "SELECT CAST('12:30' AS TIME) FROM T" << QStringList{};
        QTest::newRow("colon then digit") << "SELECT A FROM T WHERE B = :1X"
                                          << "SELECT A FROM T WHERE B = :1X" << QStringList{};
        // An unterminated quote runs to the end of the text, so nothing after it is replaced.
        QTest::newRow("unterminated quote") << "SELECT ':A"
                                            << "SELECT ':A" << QStringList{};
    }
    void parse()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        const db::ParsedSql p = db::parseNamedParams(sql);
        QCOMPARE(p.text, text);
        QCOMPARE(p.names, names);
    }

    void splitScript()
    {
        const QString script = QStringLiteral("CREATE TABLE A (X INTEGER); /* note; with ; */\n"
                                              "INSERT INTO A VALUES (';');\n"
                                              "SET TERM ^ ;\n"
                                              "CREATE PROCEDURE P AS BEGIN EXIT; END^\n"
                                              "SET TERM ; ^\n"
                                              "-- trailing; comment\n"
                                              "DROP TABLE A;");
        // Semicolons in block comments, string literals and line comments do not split; SET TERM
        // changes the terminator and is not returned itself.
        const QStringList s = db::splitSqlScript(script);
        QCOMPARE(s.size(), 4);
        QCOMPARE(s[0], QStringLiteral("CREATE TABLE A (X INTEGER)"));
        QCOMPARE(s[1], QStringLiteral("INSERT INTO A VALUES (';')"));
        QCOMPARE(s[2], QStringLiteral("CREATE PROCEDURE P AS BEGIN EXIT; END"));
        // Statements come back without their terminator or surrounding whitespace.
        QCOMPARE(s[3], QStringLiteral("DROP TABLE A"));
    }

    void codecRoundTrip()
    {
        // Every byte survives decode/encode, including the code page's holes.
        QByteArray all;
        // All 256 byte values, including any the code page leaves unassigned, must come back
        // unchanged after decode and encode.
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(db::encodeText(db::decodeText(all)), all);
        QCOMPARE(db::encodeText(QStringLiteral("AÇÃO € “x” ñ")),
                 QByteArray("A\xC7\xC3O \x80 \x93x\x94 \xF1"));
        // A character the code page cannot hold becomes one ? for each character.
        QCOMPARE(db::encodeText(QStringLiteral("日本")), QByteArray("??"));
    }
};

QTEST_GUILESS_MAIN(tst_SqlParams)
#include "tst_sqlparams.moc"

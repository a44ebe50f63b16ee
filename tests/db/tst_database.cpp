// The database layer against the real engine: embedded, or against a server
// when CATALOGO_TEST_SERVER names one.

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/DatasetRoutines.h"
#include "db/EmbeddedEngine.h"
#include "db/Statement.h"
#include "db/TDM.h"
#include "db/TextCodec.h"
#include "db/Transaction.h"

#include "support/FixtureBuilder.h"
#include "support/TestDatabases.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace testsupport;

namespace {

// Opens a connection to name with default parameters and hands ownership to the caller; a failed
// open throws db::DatabaseError, as badTargets relies on, so callers get either an open connection
// or an exception.
std::unique_ptr<db::Database> attach(const QString &name)
{
    auto d = std::make_unique<db::Database>();
    d->setDatabaseName(name);
    d->open();
    return d;
}

// A statement of d's transaction, prepared, with its parameters set.
std::unique_ptr<db::Statement> prepared(db::Database &d, const QString &sql, const QVariantMap &params)
{
    // The statement is bound to the connection's default transaction, so its work becomes visible
    // to other connections only after d.defaultTransaction()->commit() or commitRetaining().
    auto s = std::make_unique<db::Statement>(&d, d.defaultTransaction());
    s->prepare(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        s->setParam(it.key(), it.value());
    return s;
}

// Returns column 0 of the first row, or a null QVariant when the query yields no row; only one row
// is fetched before the statement is destroyed.
QVariant scalar(db::Database &d, const QString &sql, const QVariantMap &params = {})
{
    auto s = prepared(d, sql, params);
    s->open();
    QVariantList row;
    return s->fetch(row) ? row.value(0) : QVariant();
}

// Executes without fetching and without committing, so the change stays inside the default
// transaction until a caller commits.
void exec(db::Database &d, const QString &sql, const QVariantMap &params = {})
{
    prepared(d, sql, params)->execute();
}

// The other copy in the two-process test: writes its row, then waits for
// the first copy's row to become visible.
int runChild(const QString &path, const QString &mine, const QString &theirs)
{
    // The child is a separate process, so it must set up the engine itself before its first
    // attach.
    initTestEngine();
    try {
        auto d = attach(path);
        // The child's own row is committed at once so the parent's polling loop can see it.
        exec(*d, "INSERT INTO LABELS_CATALOGO (NOME, HINT) VALUES (:N, 'child')", {{"N", mine}});
        d->defaultTransaction()->commit();
        QElapsedTimer t;
        t.start();
        // Polls for up to 20 seconds, sleeping 50 ms between tries.
        while (t.elapsed() < 20000) {
            const int n =
                scalar(*d, "SELECT COUNT(*) FROM LABELS_CATALOGO WHERE NOME = :N", {{"N", theirs}}).toInt();
            // Ending the reading transaction after each poll means the next query runs in a new
            // transaction rather than the one that counted zero.
            d->defaultTransaction()->commit();
            if (n == 1) {
                // The parent compares the trimmed standard output with "seen" and the exit code
                // with 0.
                std::printf("seen\n");
                return 0;
            }
            QThread::msleep(50);
        }
        std::printf("not seen\n");
        // Exit codes: 0 when the other row appears, 3 on timeout, 2 on a database error; the
        // parent only accepts 0.
        return 3;
    } catch (const db::DatabaseError &e) {
        std::printf("error: %s\n", e.message().toLocal8Bit().constData());
        return 2;
    }
}

} // namespace

// Each test builds its own TestDatabases, attaches through the helpers above and checks one
// behaviour of the db layer against the engine.
class tst_Database : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test slot, so every attach below has the engine ready.
    void initTestCase() { initTestEngine(); }

    void textRoundTrip()
    {
        TestDatabases dbs;
        QVERIFY(dbs.isValid());
        auto d = attach(dbs.telka());
        // Accented Latin letters, the euro sign, typographic quotes and ñ, to exercise characters
        // outside plain ASCII.
        const QString text = QStringLiteral("AÇÃO É ÚNICA € “aspas” ñ");
        // The DDL is committed before the insert; the same :V parameter then fills all three
        // columns, so one name may appear several times.
        exec(*d, "CREATE TABLE T_TEXT (V VARCHAR(60), C CHAR(40), B BLOB SUB_TYPE 1)");
        d->defaultTransaction()->commit();
        exec(*d, "INSERT INTO T_TEXT VALUES (:V, :V, :V)", {{"V", text}});
        db::Dataset ds(d.get());
        ds.setSelectSql(
            "SELECT V, C, B, CAST(V AS VARCHAR(60) CHARACTER SET OCTETS) RAW, UPPER('ação é única') U "
            "FROM T_TEXT");
        ds.open();
        QCOMPARE(ds.fieldByName("V").asString(), text);
        // CHAR(40) pads with spaces, so the text matches after trimming while the raw length is 40
        // characters, counted in characters and not bytes.
        QCOMPARE(ds.fieldByName("C").asString().trimmed(), text);
        QCOMPARE(ds.fieldByName("C").asString().size(), 40);
        QCOMPARE(ds.fieldByName("B").asString(), text);
        // Casting to OCTETS returns the stored bytes unconverted, so this ties what the engine
        // stored to db::encodeText.
        QCOMPARE(ds.fieldByName("RAW").asBytes(), db::encodeText(text));
        // UPPER runs in the engine, so this checks that its case mapping handles the accented
        // letters.
        QCOMPARE(ds.fieldByName("U").asString(), QStringLiteral("AÇÃO É ÚNICA"));
    }

    void typesAndNulls()
    {
        TestDatabases dbs;
        auto d = attach(dbs.telka());
        exec(*d,
             "CREATE TABLE T_TYPES (S SMALLINT, I INTEGER, L BIGINT, N NUMERIC(12,2), F DOUBLE PRECISION, "
             "D DATE, TM TIME, TS TIMESTAMP, BIN BLOB SUB_TYPE 0, TXT VARCHAR(10))");
        d->defaultTransaction()->commit();
        // A 1.5 MiB blob filled with a varying pattern, so a misplaced or dropped segment changes
        // the compared bytes; for example byte 1 is (1 * 7919) & 0xFF = 239.
        QByteArray big(1536 * 1024, Qt::Uninitialized);
        for (int i = 0; i < big.size(); ++i)
            big[i] = char((unsigned(i) * 7919u) & 0xFFu);
        // The 120 ms part checks that sub-second time survives the round trip.
        const QDateTime ts(QDate(2026, 12, 12), QTime(23, 59, 58, 120));
        // TXT is bound to a null QVariant, so the column is stored as NULL.
        exec(*d, "INSERT INTO T_TYPES VALUES (:S, :I, :L, :N, :F, :D, :TM, :TS, :BIN, :TXT)",
             {{"S", -7},
              {"I", 2000000000},
              {"L", qlonglong(9000000000000LL)},
              {"N", 1234.56},
              {"F", 0.125},
              {"D", QDate(1858, 11, 17)},
              {"TM", QTime(13, 45, 1)},
              {"TS", ts},
              {"BIN", big},
              {"TXT", QVariant()}});
        // Numbers given as text are converted by the engine.
        exec(*d, "INSERT INTO T_TYPES (S, I, N) VALUES (:S, :I, :N)",
             {{"S", "3"}, {"I", " 42 "}, {"N", "0.5"}});
        db::Dataset ds(d.get());
        ds.setSelectSql("SELECT * FROM T_TYPES ORDER BY S");
        ds.open();
        // ORDER BY S puts the row with S = -7 first and the row with S = 3 second.
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.fieldByName("S").asInteger(), -7);
        QCOMPARE(ds.fieldByName("I").asInteger(), 2000000000);
        QCOMPARE(ds.fieldByName("L").asLargeInt(), 9000000000000LL);
        QCOMPARE(ds.fieldByName("N").asFloat(), 1234.56);
        // asString on a NUMERIC formats with a comma as the decimal separator.
        QCOMPARE(ds.fieldByName("N").asString(), QStringLiteral("1234,56"));
        QCOMPARE(ds.fieldByName("F").asFloat(), 0.125);
        QCOMPARE(ds.fieldByName("D").asDate(), QDate(1858, 11, 17));
        QCOMPARE(ds.fieldByName("TM").value().toTime(), QTime(13, 45, 1));
        QCOMPARE(ds.fieldByName("TS").asDateTime(), ts);
        QCOMPARE(ds.fieldByName("BIN").asBytes(), big);
        QVERIFY(ds.fieldByName("TXT").isNull());
        // A NULL text column reads as an empty QString rather than throwing.
        QCOMPARE(ds.fieldByName("TXT").asString(), QString());
        ds.next();
        // The padded " 42 " was accepted and stored as the integer 42.
        QCOMPARE(ds.fieldByName("I").asInteger(), 42);
        QCOMPARE(ds.fieldByName("N").asFloat(), 0.5);
        // The second insert named no BIN, so the blob is NULL there.
        QVERIFY(ds.fieldByName("BIN").isNull());
        // Text that is not a number makes the engine reject the insert, surfacing as
        // db::DatabaseError.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError,
                                 exec(*d, "INSERT INTO T_TYPES (I) VALUES (:I)", {{"I", "x1"}}));
    }

    void namedParameters()
    {
        TestDatabases dbs;
        auto d = attach(dbs.telka());
        db::Dataset ds(d.get());
        // Parameter scanning must skip the quoted ':CHAVE', the block comment and the line
        // comment; the two uses of :K yield one name.
        ds.setSelectSql("SELECT CHAVE, ':CHAVE' LIT /* :NOPE */ FROM PECA\n"
                        "WHERE (CHAVE = :K OR CHAVE_SUBSTITUTO = :K) -- :IGNORED\n"
                        "ORDER BY CHAVE");
        QCOMPARE(ds.paramNames(), QStringList{"K"});
        // The lowercase "k" still sets K, so Dataset parameter names match regardless of case.
        ds.setParam("k", 1);
        ds.open();
        QCOMPARE(ds.recordCount(), 2); // the part and the part it substitutes
        QCOMPARE(ds.fieldByName("LIT").asString(), QStringLiteral(":CHAVE"));
        ds.close();
        // With K bound to NULL both comparisons are unknown, so no row qualifies.
        ds.setParam("K", QVariant());
        ds.open();
        QVERIFY(ds.isEmpty());
    }

    void duplicateNumberNamesTheConstraint()
    {
        TestDatabases dbs;
        auto d = attach(dbs.telka());
        try {
            // NUM_TELKA 4613180010 already exists in the fixture, so the unique key rejects the
            // row.
            exec(*d, "INSERT INTO PECA (CHAVE, NUM_TELKA) VALUES (99, '4613180010')");
            QFAIL("duplicate accepted");
        } catch (const db::DatabaseError &e) {
            QVERIFY2(e.message().contains("UK_PECA_NUM_TELKA"), qPrintable(e.message()));
            QVERIFY(e.message().contains('\n')); // the engine's whole status text
        }
    }

    void commitRetainingKeepsCursor()
    {
        TestDatabases dbs;
        auto d = attach(dbs.telka());
        db::Dataset ds(d.get());
        ds.setSelectSql("SELECT CHAVE FROM PECA ORDER BY CHAVE");
        ds.open();
        // The open has already fetched all six PECA rows.
        QCOMPARE(ds.fetchedCount(), 6);
        exec(*d, "UPDATE PARAMETROS SET VERSAO_NUMERO = 5");
        // commitRetaining ends the work without closing cursors, so the dataset stays active and
        // can still navigate.
        d->defaultTransaction()->commitRetaining();
        QVERIFY(ds.isActive());
        ds.last();
        QCOMPARE(ds.fieldByName("CHAVE").asInteger(), 6);
        // A hard commit ends the cursors, and the datasets close with them.
        d->defaultTransaction()->commit();
        QVERIFY(!ds.isActive());
        // After the hard commit the default transaction is reused for this read, which sees the
        // committed 5.
        QCOMPARE(scalar(*d, "SELECT VERSAO_NUMERO FROM PARAMETROS").toInt(), 5);
    }

    void lazyFetchOnLargeResult()
    {
        TestDatabases dbs;
        auto d = attach(dbs.telka());
        db::Dataset ds(d.get());
        // A recursive CTE yields X = 1 through 1000 in one query.
        ds.setSelectSql(
            "WITH RECURSIVE N AS (SELECT 1 X FROM RDB$DATABASE UNION ALL SELECT X + 1 FROM N WHERE X < "
            "1000) SELECT X FROM N");
        ds.open();
        // Opening fetches only a first batch, leaving the rest for later.
        QVERIFY(ds.fetchedCount() < 1000);
        QVERIFY(ds.canFetchMore());
        // moveTo takes a zero-based index, so index 500 is the row with X = 501; rows up to it are
        // fetched on demand.
        QVERIFY(ds.moveTo(500));
        QCOMPARE(ds.fieldByName("X").asInteger(), 501);
        // recordCount fetches the remaining rows to report the total, after which nothing is left
        // to fetch.
        QCOMPARE(ds.recordCount(), 1000);
        QVERIFY(!ds.canFetchMore());
    }

    void masterDetail()
    {
        TestDatabases dbs;
        auto d = attach(dbs.telka());
        db::Dataset master(d.get()), detail(d.get());
        master.setSelectSql("SELECT CHAVE CHAVE_PECA FROM PECA WHERE CHAVE IN (1, 2) ORDER BY CHAVE");
        // The master aliases CHAVE as CHAVE_PECA, so its column name matches the detail's
        // :CHAVE_PECA parameter.
        detail.setSelectSql(
            "SELECT CHAVE_PECA_FILHA FROM MONTAGEM WHERE CHAVE_PECA = :CHAVE_PECA ORDER BY ORDEM");
        detail.setMaster(&master);
        int reopened = 0;
        connect(&detail, &db::AbstractDataset::afterOpen, this, [&] { ++reopened; });
        master.open();
        detail.open();
        QCOMPARE(detail.recordCount(), 2);
        master.next();
        // Two opens so far: the explicit detail.open() and the reopen when the master moved to
        // part 2, which has no MONTAGEM children.
        QCOMPARE(reopened, 2);
        QVERIFY(detail.isEmpty());
        // While the master's controls are off, the detail waits for them.
        master.disableControls();
        master.prior();
        // prior() with controls disabled does not reopen the detail; enableControls then reopens
        // it once for part 1, whose first child by ORDEM is 4.
        QCOMPARE(reopened, 2);
        master.enableControls();
        QCOMPARE(reopened, 3);
        QCOMPARE(detail.fieldByName("CHAVE_PECA_FILHA").asInteger(), 4);
        // Closing the master also closes its detail.
        master.close();
        QVERIFY(!detail.isActive());
    }

    void locateVariants()
    {
        TestDatabases dbs;
        auto d = attach(dbs.telka());
        db::Dataset ds(d.get());
        ds.setSelectSql("SELECT CHAVE, NUM_TELKA, DESCRICAO, PECA FROM PECA ORDER BY CHAVE");
        ds.open();
        // The default locate is exact and case-sensitive, so "PISTÃO" matches but "pistão" does
        // not.
        QVERIFY(ds.locate("DESCRICAO", QStringLiteral("PISTÃO")));
        QCOMPARE(ds.fieldByName("CHAVE").asInteger(), 4);
        QVERIFY(!ds.locate("DESCRICAO", QStringLiteral("pistão")));
        QCOMPARE(ds.fieldByName("CHAVE").asInteger(), 4); // stays on a miss
        // The flags combine: case is ignored and the value need only start the field.
        QVERIFY(ds.locate("DESCRICAO", QStringLiteral("câmara de"),
                          db::LocateCaseInsensitive | db::LocatePartialKey));
        QCOMPARE(ds.fieldByName("CHAVE").asInteger(), 2);
        // With several fields, every field must match its value on the same row.
        QVERIFY(ds.locate({"PECA", "DESCRICAO"}, {"NAO", QStringLiteral("MOLA DE RETORNO")}));
        QCOMPARE(ds.fieldByName("CHAVE").asInteger(), 5);
        // The text "3" is compared with the numeric CHAVE and finds key 3.
        QVERIFY(ds.locate("CHAVE", "3")); // text against a number
        QCOMPARE(ds.fieldByName("NUM_TELKA").asString(), QStringLiteral("9253010030"));
        QVERIFY(db::LocalizaRegistro(&ds, "NUM_TELKA", "4400000010"));
        QCOMPARE(ds.recNo(), 6);
        // An unknown field name throws instead of returning false.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, ds.locate("NOPE", 1));
    }

    void bookmarksAndReposition()
    {
        TestDatabases dbs;
        auto d = attach(dbs.telka());
        db::Dataset ds(d.get());
        ds.setSelectSql("SELECT CHAVE, DESCRICAO FROM PECA ORDER BY CHAVE");
        ds.open();
        ds.moveTo(3);
        // The bookmark is taken at index 3, the row with CHAVE 4.
        const db::Bookmark b = ds.bookmark();
        ds.first();
        QVERIFY(ds.gotoBookmark(b));
        QCOMPARE(ds.fieldByName("CHAVE").asInteger(), 4);
        // AtualizaDataSet reopens the query and returns to the row it was on, still CHAVE 4.
        QVERIFY(db::AtualizaDataSet(&ds));
        QCOMPARE(ds.fieldByName("CHAVE").asInteger(), 4);
        // The row moved: the named field decides, with a prefix match.
        exec(*d, "DELETE FROM VEICULOS_PECAS WHERE CHAVE_PECA = 1");
        // No DESCRICAO starts with "zzz", so the call fails; "mola" matches "MOLA DE RETORNO"
        // ignoring case, landing on CHAVE 5.
        QVERIFY(!db::AtualizaEReposiciona(&ds, "DESCRICAO", QStringLiteral("zzz")));
        QVERIFY(db::AtualizaEReposiciona(&ds, "DESCRICAO", QStringLiteral("mola")));
        QCOMPARE(ds.fieldByName("CHAVE").asInteger(), 5);
        // An empty bookmark and Bookmark{40} are both rejected for this dataset.
        QVERIFY(!db::MarcadorValido(db::Bookmark{}, &ds));
        QVERIFY(!db::MarcadorValido(db::Bookmark{40}, &ds));
    }

    void editCycleThroughStatements()
    {
        TestDatabases dbs;
        auto d = attach(dbs.telka());
        db::Dataset ds(d.get());
        ds.setSelectSql("SELECT NOME, HINT FROM LABELS_CATALOGO ORDER BY NOME");
        // :OLD_NOME carries the value from before the edit, so the update and delete find a row
        // whose NOME has just changed.
        ds.setInsertSql("INSERT INTO LABELS_CATALOGO (NOME, HINT) VALUES (:NOME, :HINT)");
        ds.setModifySql("UPDATE LABELS_CATALOGO SET NOME = :NOME, HINT = :HINT WHERE NOME = :OLD_NOME");
        ds.setDeleteSql("DELETE FROM LABELS_CATALOGO WHERE NOME = :OLD_NOME");
        ds.open();
        int posts = 0;
        connect(&ds, &db::AbstractDataset::afterPost, this, [&] { ++posts; });
        ds.append();
        ds.setValue("NOME", "lblNovo");
        ds.setValue("HINT", QStringLiteral("Dica é nova"));
        // post after append runs the insert statement; the later post after edit runs the modify
        // statement with OLD_NOME = lblNovo.
        ds.post();
        ds.edit();
        ds.setValue("NOME", "lblOutro");
        ds.post();
        // afterPost fired once for the insert and once for the update.
        QCOMPARE(posts, 2);
        QCOMPARE(scalar(*d, "SELECT HINT FROM LABELS_CATALOGO WHERE NOME = 'lblOutro'").toString(),
                 QStringLiteral("Dica é nova"));
        ds.edit();
        ds.setValue("HINT", "x");
        // cancel drops the pending change and runs no statement, so the buffer shows the stored
        // HINT again.
        ds.cancel();
        QCOMPARE(ds.fieldByName("HINT").asString(), QStringLiteral("Dica é nova"));
        // remove runs the delete with OLD_NOME = lblOutro, leaving one label in the table.
        ds.remove();
        QCOMPARE(scalar(*d, "SELECT COUNT(*) FROM LABELS_CATALOGO").toInt(), 1);
        // A failing post keeps the row in edit state and reports the engine's text.
        ds.first();
        ds.edit();
        // The engine rejects a NULL NOME when the modify statement runs.
        ds.setValue("NOME", QVariant());
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, ds.post());
        QCOMPARE(ds.state(), db::DatasetState::Edit);
        ds.cancel();
    }

    void dataModuleAndNextKey()
    {
        TestDatabases dbs;
        // TDM holds the two connections Banco and BancoImg plus the parameters dataset tParam.
        db::TDM dm;
        dm.Banco->setDatabaseName(dbs.telka());
        dm.BancoImg->setDatabaseName(dbs.img());
        dm.Banco->open();
        dm.BancoImg->open();
        // Opening Banco has already opened tParam.
        QVERIFY(dm.tParam->isActive());
        QCOMPARE(dm.tParam->fieldByName("INGLES").asString(), QStringLiteral("SIM"));

        // The version number is written without condition and committed at once.
        dm.tParam->edit();
        dm.tParam->setValue("VERSAO_NUMERO", 58);
        dm.tParam->post();
        {
            auto other = attach(dbs.telka());
            // A separate connection sees 58, which holds only if the post committed.
            QCOMPARE(scalar(*other, "SELECT VERSAO_NUMERO FROM PARAMETROS").toInt(), 58);
        }

        db::Dataset clicks(dm.Banco);
        clicks.setSelectSql("SELECT * FROM CLICKS ORDER BY CHAVE");
        clicks.setInsertSql("INSERT INTO CLICKS (CHAVE, CHAVE_PRODUTO, TIPO_PRODUTO, CLICKS, DATA) "
                            "VALUES (:CHAVE, :CHAVE_PRODUTO, :TIPO_PRODUTO, :CLICKS, :DATA)");
        clicks.open();
        for (int product : {10, 20}) {
            clicks.append();
            clicks.setValue("CHAVE_PRODUTO", product);
            clicks.setValue("TIPO_PRODUTO", "P");
            clicks.setValue("CLICKS", 1);
            clicks.setValue("DATA", QDate::currentDate());
            clicks.post();
            // After the post, ProximaChave assigns a key from the CLICKS table to the current
            // row's CHAVE and returns it as text.
            const QString key = dm.ProximaChave(&clicks, nullptr, "CHAVE", "CLICKS");
            QVERIFY(!key.isEmpty());
            QCOMPARE(clicks.fieldByName("CHAVE").asString(), key);
            QCOMPARE(clicks.fieldByName("CHAVE_PRODUTO").asInteger(), product);
        }
        // A row that already has its key is left alone.
        QCOMPARE(dm.ProximaChave(&clicks, nullptr, "CHAVE", "CLICKS"), QString());
        QCOMPARE(clicks.recordCount(), 2);

        db::Dataset img(dm.BancoImg);
        img.setSelectSql("SELECT FIGURA_DETALHADA FROM IMG_PECA WHERE CHAVE_PECA = :CHAVE");
        // Looks up the detailed image stored for the fixture's pedal part in the image database.
        img.setParam("CHAVE", fixture::kPartPedal);
        img.open();
        // The blob must begin with the PNG file signature.
        QVERIFY(img.fieldByName("FIGURA_DETALHADA").asBytes().startsWith("\x89PNG"));
    }

    void parametersNeedEveryColumn()
    {
        TestDatabases dbs;
        {
            auto d = attach(dbs.telka());
            // Removes a column the data module's parameters query reads, committed so the TDM's
            // new connection sees the change.
            exec(*d, "ALTER TABLE PARAMETROS DROP INFOMER_LINK_3_ENG");
            d->defaultTransaction()->commit();
        }
        db::TDM dm;
        dm.Banco->setDatabaseName(dbs.telka());
        try {
            // Opening Banco must fail with a message naming the missing column.
            dm.Banco->open();
            QFAIL("opened without a parameters column");
        } catch (const db::DatabaseError &e) {
            QVERIFY2(e.message().contains("INFOMER_LINK_3_ENG"), qPrintable(e.message()));
        }
        // The failed open leaves neither the connection nor tParam open.
        QVERIFY(!dm.Banco->isConnected());
        QVERIFY(!dm.tParam->isActive());
    }

    void gridModel()
    {
        TestDatabases dbs;
        auto d = attach(dbs.telka());
        db::Dataset ds(d.get());
        ds.setSelectSql("SELECT NUM_TELKA, DESCRICAO, CHAVE FROM PECA ORDER BY CHAVE");
        db::DatasetModel model;
        model.setDataset(&ds);
        // Each column is a field name, a width and a header; CHAVE is selected but not shown.
        model.setColumns({{"NUM_TELKA", 12, QStringLiteral("Nº TELKA")}, {"DESCRICAO", 40, "Descrição"}});
        // A closed dataset gives the model no rows.
        QCOMPARE(model.rowCount(), 0);
        ds.open();
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nº TELKA"));
        // Row 3, column 1 is the DESCRICAO of CHAVE 4.
        QCOMPARE(model.data(model.index(3, 1), Qt::DisplayRole).toString(), QStringLiteral("PISTÃO"));
        ds.close();
        QCOMPARE(model.rowCount(), 0);
    }

    void badTargets()
    {
        QTemporaryDir dir;
        // serverPrefix() is prepended so the same path works embedded and through a server.
        const QString missing = serverPrefix() + dir.filePath("NADA.FDB");
        // The first attach checks the exception type, the second that its message names the file.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, attach(missing));
        try {
            attach(missing);
        } catch (const db::DatabaseError &e) {
            QVERIFY2(e.message().contains("NADA.FDB"), qPrintable(e.message()));
        }

        // 64 KiB of 'x' gives a file that exists but is not a database.
        QFile junk(dir.filePath("LIXO.FDB"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(64 * 1024, 'x'));
        junk.close();
        // Read and write for others on the file, plus read and execute for others on the
        // directory, let a process running as another user reach it.
        junk.setPermissions(QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadOwner |
                            QFileDevice::WriteOwner);
        QFile::setPermissions(dir.path(), QFileDevice::ReadOther | QFileDevice::ExeOther |
                                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        try {
            attach(serverPrefix() + junk.fileName());
            QFAIL("a file that is not a database was opened");
        } catch (const db::DatabaseError &e) {
            QVERIFY(!e.message().isEmpty());
        }

        // A Database with no name set must throw on open.
        db::Database empty;
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, empty.open());
    }

    void serverThatDoesNotAnswer()
    {
        // A listener that accepts and never speaks: the connect must give up.
        QTcpServer silent;
        // Listens on an ephemeral localhost port.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> held;
        // Accepted sockets are kept in held, so the connection stays open while nothing is ever
        // sent.
        connect(&silent, &QTcpServer::newConnection, this, [&] { held << silent.nextPendingConnection(); });
        db::Database d;
        // The name has the form host/port:path, pointing the client at the silent listener.
        d.setDatabaseName(QStringLiteral("127.0.0.1/%1:/tmp/x.fdb").arg(silent.serverPort()));
        db::ConnectParams p;
        // A 2-second connect timeout; the test only requires giving up within 20 seconds.
        p.connectTimeoutSeconds = 2;
        d.setParams(p);
        QElapsedTimer t;
        t.start();
        bool failed = false;
        // The engine's client blocks this thread; serve the accept from another.
        QThread acceptor;
        silent.moveToThread(&acceptor);
        acceptor.start();
        try {
            d.open();
        } catch (const db::DatabaseError &e) {
            failed = true;
            qInfo() << "gave up after" << t.elapsed() << "ms:" << e.message().left(120);
        }
        // The thread is stopped before the checks, since a failing QVERIFY returns early and would
        // otherwise destroy a running QThread.
        acceptor.quit();
        acceptor.wait();
        QVERIFY(failed);
        QVERIFY2(t.elapsed() < 20000, "connect time not bounded");

        // A closed port is refused at once.
        db::Database refused;
        // Nothing listens on port 1, so the connection is refused without waiting.
        refused.setDatabaseName(QStringLiteral("127.0.0.1/1:/tmp/x.fdb"));
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, refused.open());
    }

    void wrongPassword()
    {
        // The check needs a server, so it is skipped when serverPrefix() is empty.
        if (serverPrefix().isEmpty())
            QSKIP("the embedded engine does not check passwords");
        TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        db::ConnectParams p;
        // Only the password is changed; the other connection parameters keep their defaults.
        p.password = "errada";
        d.setParams(p);
        try {
            d.open();
            QFAIL("wrong password accepted");
        } catch (const db::DatabaseError &e) {
            QVERIFY2(e.message().contains("password", Qt::CaseInsensitive), qPrintable(e.message()));
        }
    }

    void twoProcessesShareOneFile()
    {
        if (!serverPrefix().isEmpty())
            QSKIP("sharing between copies concerns the embedded engine");
        TestDatabases dbs;
        auto d = attach(dbs.telka());
        QProcess child;
        // Runs this same binary in child mode: it inserts lblFilho and waits for lblPai, mirroring
        // this process.
        child.start(QCoreApplication::applicationFilePath(), {"--child", dbs.telka(), "lblFilho", "lblPai"});
        QVERIFY(child.waitForStarted());
        // The parent's row is inserted only after the child has started, so each side must see the
        // other's commit while both are attached.
        exec(*d, "INSERT INTO LABELS_CATALOGO (NOME, HINT) VALUES ('lblPai', 'parent')");
        d->defaultTransaction()->commit();
        QElapsedTimer t;
        t.start();
        int seen = 0;
        // Polls for up to 20 seconds, committing after each read as the child does.
        while (t.elapsed() < 20000 && seen == 0) {
            seen = scalar(*d, "SELECT COUNT(*) FROM LABELS_CATALOGO WHERE NOME = 'lblFilho'").toInt();
            d->defaultTransaction()->commit();
            if (!seen)
                QThread::msleep(50);
        }
        // 30 seconds exceeds the child's 20-second poll, so a timed-out child still exits before
        // this wait ends.
        QVERIFY(child.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(out.trimmed(), QStringLiteral("seen"));
        QCOMPARE(seen, 1);
        // The connection is closed before gfix runs, so this process no longer holds the file.
        d->close();

        // The file is sound afterwards (gfix reports problems on its output,
        // not through its exit code).
        QProcess gfix;
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        // gfix -v -full runs a full validation of the database file as SYSDBA.
        gfix.start("gfix", {"-v", "-full", "-user", "SYSDBA", dbs.telkaFile()});
        QVERIFY(gfix.waitForFinished(60000));
        const QString report = QString::fromLocal8Bit(gfix.readAll()).trimmed();
        // Any output is a problem report and is printed on failure.
        QVERIFY2(report.isEmpty(), qPrintable(report));
    }
};

// Exactly five arguments with "--child" first selects the child role of twoProcessesShareOneFile;
// any other command line runs the test class.
int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                        QString::fromLocal8Bit(argv[4]));
    }
    QCoreApplication app(argc, argv);
    tst_Database t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_database.moc"

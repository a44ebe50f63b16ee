// Configuration of the in-process engine shared by copies of one installation.

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/EmbeddedEngine.h"

#include "support/TestDatabases.h"

#include <QProcess>

#include <QtTest>
#include <cstdio>

// Tests of EmbeddedEngine's setup; copiesStartingTogether re-runs this same executable with
// --configura, so main doubles as the child that configures one root.
class tst_Engine : public QObject
{
    Q_OBJECT
private slots:
    // The link column picks the unusable lock path: false puts it below a plain file, true makes
    // it a symbolic link to a real directory.
    void refusesALockDirectoryItCannotUse_data()
    {
        QTest::addColumn<bool>("link");
        // A path below a plain file can never become a directory.
        QTest::newRow("below a file") << false;
        // A link planted where a machine-wide folder belongs is not followed.
        QTest::newRow("planted link") << true;
    }
    // In both rows configure must throw DatabaseError naming the lock path and must leave the
    // engine unconfigured.
    void refusesALockDirectoryItCannotUse()
    {
        QFETCH(bool, link);
        QTemporaryDir root;
        // An empty regular file named arquivo makes arquivo/lock impossible to create as a
        // directory.
        QFile blocker(root.filePath("arquivo"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString lock = root.filePath("arquivo/lock");
        if (link) {
            QVERIFY(QDir(root.path()).mkdir("alvo"));
            // In the link row the lock path is replaced by a link named lock pointing at alvo; the
            // blocker file stays but is no longer on the path.
            lock = root.filePath("lock");
            QVERIFY(QFile::link(root.filePath("alvo"), lock));
        }
        try {
            db::EmbeddedEngine::configure(root.path(), lock);
            // Reached only if configure returned normally.
            QFAIL("an unusable lock directory was accepted");
        } catch (const db::DatabaseError &e) {
            QVERIFY2(e.message().contains(lock), qPrintable(e.message()));
        }
        // A refused configure must not leave isConfigured true for later callers.
        QVERIFY(!db::EmbeddedEngine::isConfigured());
        // The link's target must not have been made writable by others, so configure did not
        // change permissions through the link.
        if (link)
            QCOMPARE(QFileInfo(root.filePath("alvo")).permissions() & QFileDevice::WriteOther,
                     QFileDevice::Permissions());
    }

    void copiesStartingTogether()
    {
        // Copies of an installation may start at the same moment: every one
        // must come up with the engine configured.
        QTemporaryDir root;
        QList<QProcess *> copias;
        // Six children are started without waiting between them, so their configure calls overlap
        // on the same root.
        for (int i = 0; i < 6; ++i) {
            auto *p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--configura"), root.path()});
            copias << p;
        }
        for (QProcess *p : copias) {
            QVERIFY(p->waitForFinished(30000));
            // A child that fails exits with code 1 and prints the DatabaseError message on stderr,
            // which becomes the failure text here.
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QVERIFY(QFileInfo(root.filePath("intl/libfbintl.so")).isFile());
        // Exactly two plain files are expected in intl, libfbintl.so among them; a leftover from
        // overlapping copies would raise the count.
        QCOMPARE(QDir(root.filePath("intl")).entryList(QDir::Files).size(), 2);
    }

    // Trace files of killed engine users go; one a live process holds open,
    // and one just made, stay.
    void removesOrphanTraceFiles()
    {
        QTemporaryDir lock;
        // cria makes an empty file in the lock directory and backdates its modification time by
        // idadeSegundos seconds.
        auto cria = [&](const char *nome, int idadeSegundos) {
            QFile f(lock.filePath(nome));
            f.open(QIODevice::WriteOnly);
            f.setFileTime(QDateTime::currentDateTime().addSecs(-idadeSegundos),
                          QFileDevice::FileModificationTime);
        };
        cria("fb_trace_AbC123", 3600);
        cria("fb_trace_XyZ789", 3600);
        cria("fb_trace_Novo12", 0);
        // Two old traces should go; the fresh trace and the non-trace fb_lock file should stay.
        cria("fb_lock_00fe00", 3600);
        QFile aberto(lock.filePath("fb_trace_Vivo99"));
        QVERIFY(aberto.open(QIODevice::WriteOnly));
        // aberto keeps fb_trace_Vivo99 open in this process while the cleanup runs, and it is
        // backdated like the orphans.
        aberto.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
        // The returned count, 2, is the number of removed files: AbC123 and XyZ789.
        QCOMPARE(db::EmbeddedEngine::removeOrphanTraceFiles(lock.path()), 2);
        QCOMPARE(QDir(lock.path()).entryList(QDir::Files),
                 QStringList({"fb_lock_00fe00", "fb_trace_Novo12", "fb_trace_Vivo99"}));
    }

    void writesItsConfigurationOnce()
    {
        QTemporaryDir root;
        // The lock directory is the default one derived from the root.
        const QString lock = db::EmbeddedEngine::defaultLockDir(root.path());
        db::EmbeddedEngine::configure(root.path(), lock);
        QVERIFY(db::EmbeddedEngine::isConfigured());
        QFile conf(root.filePath("firebird.conf"));
        QVERIFY(conf.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(conf.readAll());
        QVERIFY(text.contains("ServerMode = SuperClassic"));
        QVERIFY(text.contains("RootDirectory = " + QDir(root.path()).absolutePath()));
        QVERIFY(QFileInfo(root.filePath("intl/libfbintl.so")).isFile());
        // configure exports FIREBIRD_LOCK as the absolute lock path.
        QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), QDir(lock).absolutePath());

        // With this configuration the catalogue's character set is available,
        // also in a folder whose name is not plain ASCII.
        QTemporaryDir data;
        // A folder name with accented letters checks that the database path survives encoding.
        QVERIFY(QDir(data.path()).mkdir(QStringLiteral("Catálogo ação")));
        const QString path = data.filePath(QStringLiteral("Catálogo ação/T.FDB"));
        db::Database::createDatabase(path);
        db::Database d;
        d.setDatabaseName(path);
        d.open();
        QVERIFY(d.isConnected());
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Only the exact form "<program> --configura <root>" acts as a child process; any other
    // arguments run the test slots.
    if (argc == 3 && qstrcmp(argv[1], "--configura") == 0) {
        try {
            const QString root = QString::fromLocal8Bit(argv[2]);
            // Exit code 0 means configure returned; a DatabaseError becomes exit code 1.
            db::EmbeddedEngine::configure(root, db::EmbeddedEngine::defaultLockDir(root));
            return 0;
        } catch (const db::DatabaseError &e) {
            std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
            return 1;
        }
    }
    tst_Engine t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_engine.moc"

// Builds the test fixture databases into the folder given, replacing any
// earlier ones.

#include "FixtureBuilder.h"
#include "TestDatabases.h"

#include "db/DatabaseError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // The platform has to be chosen before the QGuiApplication exists; offscreen lets the tool
    // start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_fixture <folder>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    testsupport::initTestEngine();
    QDir().mkpath(dir);
    // Earlier databases are deleted first, so the build never starts on top of an old file.
    for (const char *name : {"TELKA.FDB", "IMG.FDB"})
        QFile::remove(QDir(dir).filePath(QString::fromLatin1(name)));
    QElapsedTimer t;
    t.start();
    try {
        testsupport::buildFixture(dir);
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "make_fixture: %s\n", e.message().toLocal8Bit().constData());
        // A failed build deletes both files again, so the tests never find a half-built fixture.
        for (const char *name : {"TELKA.FDB", "IMG.FDB"})
            QFile::remove(QDir(dir).filePath(QString::fromLatin1(name)));
        return 1;
    }
    std::printf("fixture built in %lld ms\n", static_cast<long long>(t.elapsed()));
    return 0;
}

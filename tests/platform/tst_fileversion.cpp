// The version embedded in program files: read from this very test program,
// from the catalogue program, and never made up from files without one.

#include "app/RotinasArquivos.h"
#include "platform/FileVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_FileVersion : public QObject
{
    Q_OBJECT
private slots:
    void ownProgram();
    void catalogueProgram();
    void files_data();
    void files();
};

void tst_FileVersion::ownProgram()
{
    // The build's CATALOGO_VERSION must match both the program's own version and the marker read
    // from this test binary's file.
    QCOMPARE(platform::programVersion(), QString(CATALOGO_VERSION));
    QCOMPARE(VersaoArquivo(QCoreApplication::applicationFilePath()), QString(CATALOGO_VERSION));
    QCOMPARE(QString(CATALOGO_VERSION).split('.').size(), 4);
}

void tst_FileVersion::catalogueProgram()
{
    // The program is built into bin/ of the same build tree.
    QDir dir(QCoreApplication::applicationDirPath());
    QString program;
    // Checks the test's folder, its parent and its grandparent for bin/Catalogo, stopping at the
    // first hit.
    for (int up = 0; up < 3 && program.isEmpty(); ++up) {
        if (QFileInfo::exists(dir.filePath("bin/Catalogo")))
            program = dir.filePath("bin/Catalogo");
        dir.cdUp();
    }
    if (program.isEmpty())
        QSKIP("the Catalogo program is not built in this tree");
    QCOMPARE(VersaoArquivo(program), QString(CATALOGO_VERSION));
}

void tst_FileVersion::files_data()
{
    // The marker is this prefix followed by the version, which ends at a NUL byte or at the end of
    // the file.
    const QByteArray prefix = QByteArray("@(#)CATALOGO") + "-VERSAO:";
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("versao");
    QTest::newRow("marker") << QByteArray("\x7f"
                                          "ELF...") +
                                   prefix + "2.1.0.35" + '\0' + "rest"
                            << "2.1.0.35";
    QTest::newRow("marker at end of file") << QByteArray("xx") + prefix + "3.0.0.1"
                                           << "3.0.0.1";
    // With 1048566 'z' bytes, the 20-byte prefix starts 10 bytes before the 1 MiB mark and runs
    // across it.
    QTest::newRow("across a chunk boundary")
        << QByteArray((1 << 20) - 10, 'z') + prefix + "4.5.6.7" + '\0' << "4.5.6.7";
    // Invalid candidates ("1.2" and "x") do not stop the scan; the later valid marker is found.
    QTest::newRow("bad then good") << prefix + "1.2" + '\0' + prefix + "x" + prefix + "9.8.7.6" + '\0'
                                   << "9.8.7.6";
    // Exactly four dot-separated numeric parts are accepted; three, five or trailing text give an
    // empty result.
    QTest::newRow("three parts") << prefix + "1.2.3" + '\0' << "";
    QTest::newRow("five parts") << prefix + "1.2.3.4.5" + '\0' << "";
    QTest::newRow("trailing text") << prefix + "1.2.3.4beta" + '\0' << "";
    QTest::newRow("prefix alone") << prefix << "";
    QTest::newRow("no marker") << QByteArray("just bytes") << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void tst_FileVersion::files()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, versao);
    // Each row writes its content to a fresh temporary file and reads the version back from it.
    QTemporaryDir dir;
    const QString path = dir.filePath("program");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();
    QCOMPARE(VersaoArquivo(path), versao);
}

QTEST_GUILESS_MAIN(tst_FileVersion)
#include "tst_fileversion.moc"

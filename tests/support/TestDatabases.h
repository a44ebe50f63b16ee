#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Prepares the engine for a test process: the same engine folder and lock
// directory for every test executable of the build, like copies of one
// installation.
void initTestEngine();

// The folder holding the pristine fixture databases built once per run.
QString fixtureDir();

// "localhost:" when the suite runs against the server (CATALOGO_TEST_SERVER
// names the host), else empty.
QString serverPrefix();

// A private copy of the fixture databases for one test; files and folder are
// open to the server's account when the suite runs against the server.
class TestDatabases
{
public:
    TestDatabases();
    bool isValid() const { return m_dir.isValid() && m_ok; }
    QString dir() const { return m_dir.path(); }
    // Names as the program passes them to the engine (with server prefix).
    QString telka() const;
    QString img() const;
    // Plain file paths.
    QString telkaFile() const;
    QString imgFile() const;

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

} // namespace testsupport

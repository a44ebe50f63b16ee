/*
 * Sets up the embedded engine once per process and gives each test its own writable copy of the
 * two fixture databases in a fresh temporary folder. The constructor configures the engine before
 * it copies anything. Each database is then reachable in two forms: as a bare file path, or as an
 * engine name that carries the optional server prefix taken from CATALOGO_TEST_SERVER.
 */
#include "TestDatabases.h"

#include "db/EmbeddedEngine.h"

#include <QDir>
#include <QFile>

namespace testsupport {

namespace {
// Read and write for owner, group and others. Files get only these; the folder also gets execute
// bits so other accounts can enter it.
constexpr auto kAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
}

void initTestEngine()
{
    if (db::EmbeddedEngine::isConfigured())
        return;
    const QString root = QStringLiteral(CATALOGO_TEST_ENGINE_DIR);
    QDir().mkpath(root);
    db::EmbeddedEngine::configure(root, db::EmbeddedEngine::defaultLockDir(root));
}

QString fixtureDir()
{
    return QStringLiteral(CATALOGO_FIXTURE_DIR);
}

QString serverPrefix()
{
    const QByteArray host = qgetenv("CATALOGO_TEST_SERVER");
    return host.isEmpty() ? QString() : QString::fromLatin1(host) + QLatin1Char(':');
}

TestDatabases::TestDatabases() : m_dir(QDir::tempPath() + QStringLiteral("/catalogo-test-XXXXXX"))
{
    initTestEngine();
    if (!m_dir.isValid())
        return;
    QFile::setPermissions(m_dir.path(),
                          kAll | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    m_ok = true;
    for (const QString &name : {QStringLiteral("TELKA.FDB"), QStringLiteral("IMG.FDB")}) {
        const QString target = m_dir.filePath(name);
        // Once one copy or permission change fails, m_ok stays false, and the short-circuit skips
        // all later copies.
        m_ok = m_ok && QFile::copy(QDir(fixtureDir()).filePath(name), target) &&
               QFile::setPermissions(target, kAll);
    }
}

QString TestDatabases::telkaFile() const
{
    return m_dir.filePath(QStringLiteral("TELKA.FDB"));
}
QString TestDatabases::imgFile() const
{
    return m_dir.filePath(QStringLiteral("IMG.FDB"));
}
QString TestDatabases::telka() const
{
    return serverPrefix() + telkaFile();
}
QString TestDatabases::img() const
{
    return serverPrefix() + imgFile();
}

} // namespace testsupport

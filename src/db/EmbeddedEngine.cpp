#include "EmbeddedEngine.h"
#include "DatabaseError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>

namespace db {

namespace {

bool g_configured = false;
QString g_lockDir;

// Folder of the packaged engine: its message file gives readable error
// texts, and its character-set module is what the catalogue's WIN1253
// connections need.
QString engineHome()
{
    const char *candidates[] = {"/usr/lib/x86_64-linux-gnu/firebird/3.0",
                                "/usr/lib/aarch64-linux-gnu/firebird/3.0", "/usr/lib/firebird/3.0",
                                "/opt/firebird"};
    for (const char *c : candidates) {
        if (QFileInfo::exists(QString::fromLatin1(c) + QStringLiteral("/firebird.msg")))
            return QString::fromLatin1(c);
    }
    return {};
}

// The engine loads its character-set module from <root>/intl and accepts
// only a real file there (a link is refused), so the installation keeps a
// copy, refreshed when the packaged one changes. Copies of the program (and
// test processes) may start together: each writes its own temporary file and
// renames it over the target, and one that loses the race accepts the copy
// the other made.
bool copiaAtual(const QFileInfo &src, const QString &to)
{
    const QFileInfo dst(to);
    return dst.exists() && !dst.isSymLink() && dst.size() == src.size() &&
           dst.lastModified() >= src.lastModified();
}

void copyIfChanged(const QString &from, const QString &to)
{
    const QFileInfo src(from);
    if (!src.exists() || copiaAtual(src, to))
        return;
    const QString tmp = QStringLiteral("%1.%2.tmp").arg(to).arg(QCoreApplication::applicationPid());
    QFile::remove(tmp);
    const bool copiou = QFile::copy(from, tmp);
    const bool trocou =
        copiou && ::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(to).constData()) == 0;
    if (!trocou) {
        QFile::remove(tmp);
        if (!copiaAtual(src, to))
            throw DatabaseError(QStringLiteral("Não foi possível copiar %1 para %2.").arg(from, to));
    }
}

bool confIsCurrent(const QString &path, const QString &wanted)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLatin1(f.readAll()) == wanted;
}

} // namespace

QString EmbeddedEngine::defaultLockDir(const QString &rootDir)
{
    return QDir(rootDir).absoluteFilePath(QStringLiteral("fblock"));
}

QString EmbeddedEngine::configText(const QString &rootDir)
{
    QString root = QDir(rootDir).absolutePath();
    return QStringLiteral("# Engine settings of this installation; rewritten by the program.\n"
                          "RootDirectory = %1\n"
                          "ServerMode = SuperClassic\n"
                          "Providers = Remote,Engine12,Loopback\n")
        .arg(root);
}

void EmbeddedEngine::configure(const QString &rootDir, const QString &lockDir)
{
    const QString conf = QDir(rootDir).absoluteFilePath(QStringLiteral("firebird.conf"));
    const QString text = configText(rootDir);
    if (!confIsCurrent(conf, text)) {
        QSaveFile f(conf);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toLatin1()) < 0 || !f.commit())
            throw DatabaseError(
                QStringLiteral("Não foi possível gravar a configuração do banco de dados em %1: %2")
                    .arg(conf, f.errorString()));
    }

    // Every copy must use this same directory; one that cannot write to it
    // would run with a private lock table and damage the shared file, so it
    // refuses to go on instead. A machine-wide folder lies where every user
    // may create files: a link planted there in its place is refused rather
    // than followed.
    if (QFileInfo(lockDir).isSymLink())
        throw DatabaseError(
            QStringLiteral("O diretório de bloqueio do banco de dados %1 é um atalho; o banco de dados "
                           "não será aberto.")
                .arg(lockDir));
    // A folder made here is opened to every user of the installation; one
    // that exists keeps the permissions its maker gave it.
    if (!QFileInfo::exists(lockDir) && QDir().mkpath(lockDir))
        QFile::setPermissions(lockDir,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                  QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    QTemporaryFile probe(QDir(lockDir).absoluteFilePath(QStringLiteral("probe-XXXXXX")));
    if (!QFileInfo(lockDir).isDir() || !probe.open())
        throw DatabaseError(
            QStringLiteral("O diretório de bloqueio do banco de dados %1 não pode ser usado por este "
                           "usuário; o banco de dados não será aberto para não ser danificado.")
                .arg(lockDir));
    probe.close();

    const QByteArray root = QFile::encodeName(QDir(rootDir).absolutePath());
    const QByteArray lock = QFile::encodeName(QDir(lockDir).absolutePath());
    ::setenv("FIREBIRD", root.constData(), 1);
    ::setenv("FIREBIRD_LOCK", lock.constData(), 1);
    const QString home = engineHome();
    if (!home.isEmpty()) {
        ::setenv("FIREBIRD_MSG", QFile::encodeName(home).constData(), 1);
        const QString intl = QDir(rootDir).absoluteFilePath(QStringLiteral("intl"));
        if (QFileInfo(intl).isSymLink())
            QFile::remove(intl);
        QDir().mkpath(intl);
        copyIfChanged(home + QStringLiteral("/intl/libfbintl.so"), intl + QStringLiteral("/libfbintl.so"));
        copyIfChanged(home + QStringLiteral("/intl/fbintl.conf"), intl + QStringLiteral("/fbintl.conf"));
    }
    removeOrphanTraceFiles(lockDir);
    g_configured = true;
    g_lockDir = QDir(lockDir).absolutePath();
}

int EmbeddedEngine::removeOrphanTraceFiles(const QString &lockDir)
{
    const QFileInfoList traces =
        QDir(lockDir).entryInfoList({QStringLiteral("fb_trace_??????")}, QDir::Files | QDir::Hidden);
    if (traces.isEmpty())
        return 0;
    // Every engine user holds its own trace file open while it runs; a file
    // nobody has open belongs to a process that was killed.
    QSet<QString> abertos;
    const QStringList processos = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : processos) {
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            const QString alvo = fd.symLinkTarget();
            if (alvo.contains(QLatin1String("fb_trace_")))
                abertos.insert(alvo);
        }
    }
    const QDateTime limite = QDateTime::currentDateTime().addSecs(-60);
    int removidos = 0;
    for (const QFileInfo &t : traces) {
        if (!abertos.contains(t.absoluteFilePath()) && !abertos.contains(t.canonicalFilePath()) &&
            t.lastModified() <= limite && QFile::remove(t.absoluteFilePath()))
            ++removidos;
    }
    return removidos;
}

bool EmbeddedEngine::isConfigured()
{
    return g_configured;
}
QString EmbeddedEngine::lockDir()
{
    return g_lockDir;
}

} // namespace db

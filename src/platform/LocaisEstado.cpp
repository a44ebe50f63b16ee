#include "LocaisEstado.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace platform {

namespace {

QString g_usuarioTeste;
QString g_maquinaTeste;

QString comBarra(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// Made by the package's installation, owned by root and the catalogue's
// group with the set-group bit: the engine creates its lock files readable
// and writable by their group only, so every file there must belong to the
// group all users of the catalogue are members of. Outside the temporary
// area no other user can plant a folder of their own there first.
const char *const kBloqueioMaquina = "/var/lib/telka-catalogo/fblock";

} // namespace

LocaisEstado::LocaisEstado(const QString &pastaPrograma) : m_programa(comBarra(pastaPrograma))
{
    if (m_programa.isEmpty())
        return;
    // Only a real folder counts as an installation; a path that names none
    // keeps the files beside it and fails there, as it always did.
    if (!QFileInfo(m_programa).isDir())
        return;
    const QByteArray pasta = QFile::encodeName(m_programa);
    m_beside = ::access(pasta.constData(), W_OK | X_OK) == 0 &&
               !QFileInfo::exists(m_programa + QLatin1String(kMarcaInstalacao));
}

QString LocaisEstado::pastaUsuario() const
{
    if (m_beside)
        return m_programa;
    QString pasta = g_usuarioTeste;
    if (pasta.isEmpty())
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                QStringLiteral("/telka-catalogo");
    pasta = comBarra(pasta);
    if (!QFileInfo(pasta).isDir() && QDir().mkpath(pasta))
        QFile::setPermissions(pasta,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

QString LocaisEstado::arquivo(const QString &nome) const
{
    const QString caminho = pastaUsuario() + nome;
    const QString pasta = QFileInfo(caminho).path();
    if (!QFileInfo(pasta).isDir())
        QDir().mkpath(pasta);
    return caminho;
}

QString LocaisEstado::pastaBloqueioMotor() const
{
    return m_beside ? m_programa + QStringLiteral("fblock") : bloqueioMaquina();
}

QString LocaisEstado::bloqueioMaquina()
{
    return g_maquinaTeste.isEmpty() ? QString::fromLatin1(kBloqueioMaquina) : g_maquinaTeste;
}

void LocaisEstado::defineLocaisInstalados(const QString &pastaUsuario, const QString &bloqueioMaquina)
{
    g_usuarioTeste = pastaUsuario;
    g_maquinaTeste = bloqueioMaquina;
}

} // namespace platform

/*
 * Mounts a size-limited tmpfs on a temporary folder, keeping the reason when it cannot, and fills
 * or empties it with one filler file to make and clear a full-disk condition; the mount is
 * detached on destruction.
 */
#include "DiscoPequeno.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

DiscoPequeno::DiscoPequeno(int kilobytes)
{
    if (!m_pasta.isValid()) {
        m_motivo = QStringLiteral("no temporary folder to mount on");
        return;
    }
    // With the default 256 the options read "size=256k,mode=0700".
    const QByteArray opcoes = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
    if (::mount("tmpfs", QFile::encodeName(m_pasta.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                opcoes.constData()) != 0) {
        m_motivo = QStringLiteral("a small tmpfs cannot be mounted here (%1): the full-disk case is not run")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_montado = true;
}

DiscoPequeno::~DiscoPequeno()
{
    // A lazy detach unmounts even while files under the folder are still open.
    if (m_montado)
        ::umount2(QFile::encodeName(m_pasta.path()).constData(), MNT_DETACH);
}

QString DiscoPequeno::enchimento()
{
    return QStringLiteral("enchimento");
}

bool DiscoPequeno::enche()
{
    const int fd =
        ::open(QFile::encodeName(pasta() + enchimento()).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    // Whole pages first, then single bytes up to the last one that fits.
    const QByteArray pagina(4096, 'x');
    bool cheio = false;
    // The page pass writes until a write fails; the single-byte pass then takes the space left
    // under a page. True only when both passes end on ENOSPC; any other error returns false.
    for (int tamanho : {4096, 1}) {
        while (true) {
            const ssize_t n = ::write(fd, pagina.constData(), size_t(tamanho));
            if (n < 0) {
                cheio = errno == ENOSPC;
                break;
            }
        }
        if (!cheio)
            break;
    }
    ::close(fd);
    return cheio;
}

void DiscoPequeno::esvazia()
{
    QFile::remove(pasta() + enchimento());
}

} // namespace testsupport

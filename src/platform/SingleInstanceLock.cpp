#include "SingleInstanceLock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace platform {

// The lock is an abstract UNIX socket address: binding it succeeds for one
// process only, it needs no file that could be left behind, and the system
// frees it when the process ends, however it ends.

SingleInstanceLock::SingleInstanceLock(const QString &name) : m_name(name) {}

SingleInstanceLock::~SingleInstanceLock()
{
    release();
}

bool SingleInstanceLock::tryLock()
{
    if (m_fd >= 0)
        return true;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray id = "catalogo-lock-" + m_name.toUtf8();
    const size_t len = std::min<size_t>(id.size(), sizeof(addr.sun_path) - 1);
    std::memcpy(addr.sun_path + 1, id.constData(), len); // sun_path[0] = 0: abstract
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + len);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), size) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void SingleInstanceLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace platform

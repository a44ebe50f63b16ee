/*
 * Turns signals into a Qt signal through a connected socket pair held at namespace scope and
 * shared by every instance. The handler only writes one byte into one end. A QSocketNotifier on
 * the other end wakes the event loop, which drains the bytes and emits terminoPedido. The
 * destructor puts back the default dispositions.
 */
#include "SinalTermino.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

int g_par[2] = {-1, -1};

void aoSinal(int)
{
    const char c = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const ssize_t n = ::write(g_par[0], &c, 1);
}

} // namespace

SinalTermino::SinalTermino(QObject *parent) : QObject(parent)
{
    if (g_par[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0) {
        g_par[0] = g_par[1] = -1;
        return;
    }
    ::fcntl(g_par[0], F_SETFL, O_NONBLOCK);
    m_notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, [this] {
        char lixo[16];
        // The read end is non-blocking, so the loop stops once it is empty, and several signals
        // that arrive together give one emit.
        while (::read(g_par[1], lixo, sizeof lixo) > 0) {
        }
        emit terminoPedido();
    });
    ::fcntl(g_par[1], F_SETFL, O_NONBLOCK);
    instala();
}

SinalTermino::~SinalTermino()
{
    struct sigaction padrao = {};
    padrao.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &padrao, nullptr);
    ::sigaction(SIGINT, &padrao, nullptr);
}

void SinalTermino::instala()
{
    if (g_par[0] < 0)
        return;
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &acao, nullptr);
    ::sigaction(SIGINT, &acao, nullptr);
}

} // namespace platform

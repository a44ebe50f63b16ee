#include "ChamadaJanela.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace {

// Per user: two users of one machine each reach their own copy.
QString nomeSocket(const QString &nome)
{
    return nome + QStringLiteral("-janela-") + qEnvironmentVariable("USER", QStringLiteral("usuario"));
}

const char kPedido[] = "MOSTRA\n";

} // namespace

ChamadaJanela::ChamadaJanela(const QString &nome, QWidget *janela)
    : QObject(janela), m_servidor(new QLocalServer(this)), m_janela(janela)
{
    const QString socket = nomeSocket(nome);
    // A socket file left by a copy that died would refuse the name.
    if (!m_servidor->listen(socket)) {
        QLocalServer::removeServer(socket);
        m_servidor->listen(socket);
    }
    connect(m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *ligacao = m_servidor->nextPendingConnection()) {
            connect(ligacao, &QLocalSocket::disconnected, ligacao, &QObject::deleteLater);
            connect(ligacao, &QLocalSocket::readyRead, this, [this, ligacao] {
                if (ligacao->readAll().contains("MOSTRA") && m_janela)
                    TrazParaFrente(m_janela);
                ligacao->write("OK\n");
                ligacao->flush();
            });
        }
    });
}

ChamadaJanela::~ChamadaJanela()
{
    m_servidor->close();
}

bool ChamadaJanela::ChamaCopiaAtiva(const QString &nome, int esperaMs)
{
    QLocalSocket socket;
    socket.connectToServer(nomeSocket(nome));
    if (!socket.waitForConnected(esperaMs))
        return false;
    socket.write(kPedido);
    if (!socket.waitForBytesWritten(esperaMs))
        return false;
    // The answer says the window was handled; the request stands without it.
    socket.waitForReadyRead(esperaMs);
    return true;
}

void ChamadaJanela::TrazParaFrente(QWidget *janela)
{
    if (janela->isMinimized())
        janela->setWindowState((janela->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    janela->show();
    janela->raise();
    janela->activateWindow();
}

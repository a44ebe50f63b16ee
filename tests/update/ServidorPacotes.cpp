/*
 * ServidorPacotes is a minimal HTTP server on localhost that serves registered byte arrays by
 * path. Each connection gets a readyRead handler that accumulates the request until the blank line
 * ending the headers. It then records the requested name and answers according to the failure mode
 * registered for that path, ignoring any query. Sockets delete themselves on disconnect, and
 * timers created for a socket are its children, so they stop with it.
 */
#include "ServidorPacotes.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

ServidorPacotes::ServidorPacotes(QObject *parent) : QObject(parent)
{
    connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_servidor.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { atende(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool ServidorPacotes::inicia()
{
    // Port 0 lets the system pick a free port. base() reports the one chosen.
    return m_servidor.listen(QHostAddress::LocalHost, 0);
}

QString ServidorPacotes::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_servidor.serverPort());
}

void ServidorPacotes::atende(QTcpSocket *socket)
{
    // A request may arrive over several readyRead calls. The bytes so far are kept on the socket
    // in the property "lido".
    const QByteArray lido = socket->property("lido").toByteArray() + socket->readAll();
    if (!lido.contains("\r\n\r\n")) {
        socket->setProperty("lido", lido);
        return;
    }
    socket->setProperty("lido", QByteArray());
    // For the request line "GET /DB.EXE?x HTTP/1.1", the path is "/DB.EXE?x", nome is "DB.EXE?x"
    // and semConsulta is "DB.EXE". m_pedidos keeps the query.
    QByteArray caminho = lido.left(lido.indexOf("\r\n")).split(' ').value(1);
    const QString nome = QString::fromLatin1(caminho.mid(1));
    const QString semConsulta = nome.section(QLatin1Char('?'), 0, 0);
    m_pedidos << nome;

    const Falha f = m_falhas.value(semConsulta, Falha::Nenhuma);
    const auto cabecalho = [](int codigo, const QByteArray &extra) {
        return "HTTP/1.1 " + QByteArray::number(codigo) + (codigo == 200 ? " OK" : " Erro") +
               "\r\nContent-Type: application/octet-stream\r\n" + extra + "Connection: close\r\n\r\n";
    };
    // Answers 302 with the target registered for this path.
    if (f == Falha::Redireciona) {
        socket->write(
            cabecalho(302, "Location: " + m_destinos.value(semConsulta) + "\r\nContent-Length: 0\r\n"));
        socket->disconnectFromHost();
        return;
    }
    // No Content-Length is sent. Every millisecond, another 256 KiB is queued while fewer than 4
    // MiB are waiting, so the body never ends.
    if (f == Falha::SemFim) {
        socket->write(cabecalho(200, {}));
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket] {
            if (socket->bytesToWrite() < (4 << 20))
                socket->write(QByteArray(256 * 1024, 'x'));
        });
        timer->start(1);
        return;
    }
    // A path with no registered file also gets a 404, with a body of exactly 9 bytes.
    if (f == Falha::NaoEncontrado || !m_arquivos.contains(semConsulta)) {
        socket->write(cabecalho(404, "Content-Length: 9\r\n") + "not found");
        socket->disconnectFromHost();
        return;
    }
    const QByteArray corpo = m_arquivos.value(semConsulta);
    const QByteArray tamanho = "Content-Length: " + QByteArray::number(corpo.size()) + "\r\n";
    // Declares the full length, sends half, and closes. A 1000-byte file stops after 500 bytes.
    if (f == Falha::CaiNoMeio) {
        socket->write(cabecalho(200, tamanho) + corpo.left(corpo.size() / 2));
        socket->disconnectFromHost();
        return;
    }
    // Sends up to 64 KiB every 40 ms until half the body has gone, then goes silent with the
    // connection open. A 200 KiB body sends 64 KiB, then 36 KiB, then stops.
    if (f == Falha::LentaETrava) {
        socket->write(cabecalho(200, tamanho));
        auto *timer = new QTimer(socket);
        auto enviado = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, corpo, enviado] {
            const qsizetype parte = qMin<qsizetype>(64 * 1024, corpo.size() / 2 - *enviado);
            if (parte <= 0) {
                timer->stop();
                return;
            }
            socket->write(corpo.mid(*enviado, parte));
            *enviado += parte;
        });
        timer->start(40);
        return;
    }
    if (f == Falha::Trava) {
        // Keeps the connection open and silent.
        socket->write(cabecalho(200, tamanho) + corpo.left(corpo.size() / 2));
        return;
    }
    // Normal case: the full body with its length, then close.
    socket->write(cabecalho(200, tamanho) + corpo);
    socket->disconnectFromHost();
}

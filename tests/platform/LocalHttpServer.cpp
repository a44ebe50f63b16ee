/*
 * Serves HTTP on the loopback for tests. The constructor wires each accepted socket so that every
 * readyRead calls serve. serve gathers bytes until the blank line that ends the headers, parses
 * the path and headers, records the request, asks the handler for a reply, writes it and closes
 * the connection. start must succeed before url is useful, because url reports the port chosen by
 * listen.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // The socket is the context object, so this connection goes away when the socket is
            // deleted.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool LocalHttpServer::start()
{
    // Port 0 lets the system choose a free port, which serverPort then reports.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    // Partial headers are kept in the socket's "buffer" property between readyRead calls, so a
    // request split over several packets is parsed once it is complete.
    QByteArray buffered = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype end = buffered.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("buffer", buffered);
        return;
    }
    const QList<QByteArray> lines = buffered.left(end).split('\n');
    Request request;
    // A request line like "GET /a?b=1 HTTP/1.1" splits on spaces, so item 1 is the path with its
    // query string; it is empty if the line has no second word.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines without a name before the colon are skipped. A repeated header keeps its last
        // value, because insert replaces the earlier one.
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    m_requests << request;
    const Reply reply = m_handler ? m_handler(request) : Reply{404, "not found"};
    // The advertised one-hour max-age lets tests check that clients still fetch anew.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) +
                     (reply.status == 200 ? " OK" : " Error") +
                     "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                     QByteArray::number(reply.body.size()) +
                     "\r\nCache-Control: max-age=3600\r\nConnection: close\r\n\r\n" + reply.body;
    socket->write(out);
    socket->disconnectFromHost();
}

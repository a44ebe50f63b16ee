#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <functional>

// A minimal HTTP/1.1 server on 127.0.0.1 for tests: answers every GET with
// whatever the handler returns and records the requests it saw.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
    };
    struct Request
    {
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // lower-case names
    };
    using Handler = std::function<Reply(const Request &)>;

    explicit LocalHttpServer(QObject *parent = nullptr);
    bool start();
    QString url(const QString &path) const;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<Request> &requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket);

    QTcpServer m_server;
    Handler m_handler;
    QList<Request> m_requests;
};

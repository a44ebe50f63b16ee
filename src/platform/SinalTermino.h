#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM and SIGINT into an orderly close on the event loop. The
// embedded database engine installs handlers of its own for these signals
// when it starts, which would otherwise leave the program running, so
// instala() is called again once the databases are connected.
class SinalTermino : public QObject
{
    Q_OBJECT
public:
    explicit SinalTermino(QObject *parent = nullptr);
    ~SinalTermino() override;

    // (Re)installs the handlers; safe to call more than once.
    void instala();

signals:
    void terminoPedido();

private:
    QSocketNotifier *m_notificador = nullptr;
};

} // namespace platform

#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

// An update server on 127.0.0.1 for the update suites: serves the files put
// into it and, per path, the faults a real server shows (missing file,
// connection dropped mid-file, a server that stops sending, an endless
// answer, a redirect). Records the paths asked for.
class ServidorPacotes : public QObject
{
    Q_OBJECT
public:
    enum class Falha
    {
        Nenhuma,
        NaoEncontrado, // 404
        CaiNoMeio,     // announces the whole length, sends half, closes
        Trava,         // sends the headers and part of the body, then nothing
        LentaETrava,   // sends half the body slowly, then nothing
        SemFim,        // sends data for ever without a length
        Redireciona,   // 302 to the address set with redirecionaPara
    };

    explicit ServidorPacotes(QObject *parent = nullptr);
    bool inicia();
    // The base address, ending with "/".
    QString base() const;

    void poe(const QString &nome, const QByteArray &conteudo) { m_arquivos.insert(nome, conteudo); }
    void tira(const QString &nome) { m_arquivos.remove(nome); }
    void falha(const QString &nome, Falha f) { m_falhas.insert(nome, f); }
    void redirecionaPara(const QString &nome, const QByteArray &destino) { m_destinos.insert(nome, destino); }
    void limpaFalhas() { m_falhas.clear(); }

    // Paths asked for, without the leading "/", in order.
    const QStringList &pedidos() const { return m_pedidos; }
    void limpaPedidos() { m_pedidos.clear(); }

private:
    void atende(QTcpSocket *socket);

    QTcpServer m_servidor;
    QHash<QString, QByteArray> m_arquivos;
    QHash<QString, Falha> m_falhas;
    QHash<QString, QByteArray> m_destinos;
    QStringList m_pedidos;
};

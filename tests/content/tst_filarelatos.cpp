// Error reports: queued in a file while offline, sent by POST to an HTTP
// server on 127.0.0.1 that the test runs itself, and removed only once the
// server confirmed them.

#include "content/FilaRelatos.h"

#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads whole POST requests (headers and Content-Length body) and answers
// each with the status and body of its turn; past the script, 200 "OK".
class ServidorRelatos : public QTcpServer
{
public:
    // The parts of one request: method and path from the request line, the Content-Type header
    // value, and exactly Content-Length bytes of body.
    struct Pedido
    {
        QByteArray metodo, caminho, tipo, corpo;
    };
    // One entry is taken in order for each complete request, and once the list is empty every
    // request gets 200 "OK".
    QList<QPair<int, QByteArray>> respostas;
    QList<Pedido> pedidos;

    ServidorRelatos()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { le(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

private:
    void le(QTcpSocket *s)
    {
        QByteArray &r = m_recebido[s];
        r += s->readAll();
        // Headers may arrive in pieces, so it returns until the blank line is present and is
        // called again on the next readyRead.
        const qsizetype fim = r.indexOf("\r\n\r\n");
        if (fim < 0)
            return;
        Pedido p;
        // Lines split on '\n' keep their '\r', which trimmed() removes from the header names and
        // values below.
        const QList<QByteArray> linhas = r.left(fim).split('\n');
        p.metodo = linhas.value(0).split(' ').value(0);
        p.caminho = linhas.value(0).split(' ').value(1);
        qsizetype tamanho = 0;
        for (const QByteArray &l : linhas) {
            const QByteArray nome = l.left(l.indexOf(':')).trimmed().toLower();
            const QByteArray valor = l.mid(l.indexOf(':') + 1).trimmed();
            if (nome == "content-length")
                tamanho = valor.toLongLong();
            else if (nome == "content-type")
                p.tipo = valor;
        }
        // The body must be complete first. With fim = 100 and Content-Length 50, at least 154
        // bytes must be buffered, the 4 being the "\r\n\r\n".
        if (r.size() < fim + 4 + tamanho)
            return;
        p.corpo = r.mid(fim + 4, tamanho);
        pedidos << p;
        const auto resposta = respostas.isEmpty() ? qMakePair(200, QByteArray("OK")) : respostas.takeFirst();
        s->write("HTTP/1.1 " + QByteArray::number(resposta.first) +
                 " X\r\nContent-Length: " + QByteArray::number(resposta.second.size()) +
                 "\r\nConnection: close\r\n\r\n" + resposta.second);
        // Connection: close plus the disconnect means each report comes on its own connection,
        // which relatoDeOutraCopiaNaoSePerde uses to act between sends.
        s->disconnectFromHost();
    }
    QHash<QTcpSocket *, QByteArray> m_recebido;
};

// Every field is fixed except the text, so tests can find each value in the form body. The
// optional capture is a 40x30 red PNG.
RelatoErro relato(const QString &texto, bool comCaptura = false)
{
    RelatoErro r;
    r.tipo = QStringLiteral("P");
    r.chave = 17;
    r.numero = QStringLiteral("0461.318.001");
    r.versaoDados = QStringLiteral("20261201-1530");
    r.idioma = QStringLiteral("POR");
    r.versaoPrograma = QStringLiteral("1.2.3.4");
    r.texto = texto;
    if (comCaptura) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::red);
        QBuffer b(&r.captura);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
    }
    return r;
}

QStringList textos(const FilaRelatos &f)
{
    QStringList r;
    for (const RelatoErro &x : f.Pendentes())
        r << x.texto;
    return r;
}

} // namespace

class tst_FilaRelatos : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pasta;
    QString arquivo() const { return m_pasta->filePath(QStringLiteral("RelatosErro.txt")); }

private slots:
    void init() { m_pasta = std::make_unique<QTemporaryDir>(); }

    // Offline: nothing leaves the queue, which a new run still finds whole.
    void semRedeFicaNaFila()
    {
        FilaRelatos fila(arquivo());
        fila.Adiciona(relato(QStringLiteral("Descrição errada: é válvula, não relé"), true));
        fila.Adiciona(relato(QStringLiteral("segundo")));
        // A port is reserved and then released so that the address refuses connections.
        QTcpServer fechado;
        fechado.listen(QHostAddress::LocalHost);
        const QString endereco =
            QStringLiteral("http://127.0.0.1:%1/cadastro/erro.php").arg(fechado.serverPort());
        fechado.close();
        QCOMPARE(fila.Envia(endereco, 3000), 0);
        QCOMPARE(fila.Envia(QStringLiteral("ftp://127.0.0.1/x"), 3000), 0);
        // A new queue on the same file shows what was saved: both reports with distinct ids, a
        // valid date and the capture intact.
        const QVector<RelatoErro> depois = FilaRelatos(arquivo()).Pendentes();
        QCOMPARE(depois.size(), 2);
        QCOMPARE(depois[0].texto, QStringLiteral("Descrição errada: é válvula, não relé"));
        QVERIFY(!depois[0].id.isEmpty());
        QVERIFY(depois[0].id != depois[1].id);
        QVERIFY(depois[0].data.isValid());
        QCOMPARE(QImage::fromData(depois[0].captura).size(), QSize(40, 30));
    }

    // Sent to the update server's base address + "cadastro/erro.php" as a
    // form with every field and the capture as a PNG file.
    void enviaComCaptura()
    {
        ServidorRelatos servidor;
        FilaRelatos fila(arquivo());
        fila.Adiciona(relato(QStringLiteral("Figura trocada"), true));
        fila.Adiciona(relato(QStringLiteral("sem captura")));
        QCOMPARE(fila.Envia(FilaRelatos::EnderecoEnvio(servidor.base())), 2);
        QVERIFY(fila.Pendentes().isEmpty());
        QCOMPARE(servidor.pedidos.size(), 2);
        const auto &p = servidor.pedidos[0];
        QCOMPARE(p.metodo, QByteArray("POST"));
        QCOMPARE(p.caminho, QByteArray("/cadastro/erro.php"));
        QVERIFY(p.tipo.startsWith("multipart/form-data; boundary="));
        for (const char *c : {"name=\"tipo\"\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\nP\r\n",
                              "\r\n\r\n0461.318.001\r\n", "\r\n\r\n20261201-1530\r\n", "\r\n\r\nPOR\r\n",
                              "\r\n\r\n1.2.3.4\r\n", "\r\n\r\n17\r\n", "\r\n\r\nFigura trocada\r\n",
                              "filename=\"captura.png\"\r\nContent-Type: image/png"})
            QVERIFY2(p.corpo.contains(c), c);
        // The PNG signature marks where the image bytes start inside the multipart body.
        const qsizetype png = p.corpo.indexOf("\x89PNG");
        QVERIFY(png > 0);
        QCOMPARE(QImage::fromData(p.corpo.mid(png)).size(), QSize(40, 30));
        // A report without a capture sends no file part.
        QVERIFY(!servidor.pedidos[1].corpo.contains("captura.png"));
    }

    // Kept on any answer but the server's confirmation; the confirmed ones
    // before a failure leave, the rest wait for the next send.
    void soConfirmadoSaiDaFila_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::newRow("erro do servidor") << 500 << QByteArray("OK");
        QTest::newRow("página de portal") << 200 << QByteArray("<html>login</html>");
        QTest::newRow("não encontrado") << 404 << QByteArray();
        QTest::newRow("redirecionado") << 302 << QByteArray();
    }
    void soConfirmadoSaiDaFila()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        ServidorRelatos servidor;
        // "OK\n" counts as a confirmation, so a trailing line break is accepted. Each data row's
        // answer for the second report must not count as one.
        servidor.respostas = {{200, "OK\n"}, {status, corpo}};
        FilaRelatos fila(arquivo());
        for (const char *t : {"um", "dois", "três"})
            fila.Adiciona(relato(QString::fromUtf8(t)));
        const QString endereco = FilaRelatos::EnderecoEnvio(servidor.base());
        // The first report is confirmed, the second rejected, and the third is not tried, hence
        // two requests.
        QCOMPARE(fila.Envia(endereco), 1);
        QCOMPARE(textos(fila), (QStringList{QStringLiteral("dois"), QStringLiteral("três")}));
        QCOMPARE(servidor.pedidos.size(), 2);
        // Next time the server confirms: the rest go, each sent once more only.
        QCOMPARE(fila.Envia(endereco), 2);
        QVERIFY(fila.Pendentes().isEmpty());
        // Two more requests: "dois" has now gone out twice and "três" once.
        QCOMPARE(servidor.pedidos.size(), 4);
    }

    // A report queued by another copy while this one sends stays queued.
    void relatoDeOutraCopiaNaoSePerde()
    {
        ServidorRelatos servidor;
        FilaRelatos fila(arquivo());
        fila.Adiciona(relato(QStringLiteral("meu")));
        FilaRelatos outra(arquivo());
        servidor.respostas = {{200, "OK"}};
        // The other queue writes to the same file while the first one is sending, once the
        // connection is made.
        connect(&servidor, &QTcpServer::newConnection, this,
                [&outra] { outra.Adiciona(relato(QStringLiteral("da outra cópia"))); });
        // chopped(1) removes the trailing slash from the base, so EnderecoEnvio gets an address
        // without one.
        QVERIFY(fila.Envia(FilaRelatos::EnderecoEnvio(servidor.base().chopped(1))) >= 1);
        QVERIFY(textos(fila).contains(QStringLiteral("da outra cópia")));
        QVERIFY(!textos(fila).contains(QStringLiteral("meu")));
    }

    // A damaged queue file is kept aside, never overwritten unseen.
    void arquivoDanificadoGuardado()
    {
        QFile f(arquivo());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A truncated JSON array, which cannot be parsed.
        f.write("[{\"id\": \"x\", \"texto\": ");
        f.close();
        FilaRelatos fila(arquivo());
        QVERIFY(fila.Pendentes().isEmpty());
        fila.Adiciona(relato(QStringLiteral("novo")));
        QCOMPARE(textos(fila), QStringList{QStringLiteral("novo")});
        // The unreadable contents are moved aside to a file with .bad added to its name, while the
        // queue starts empty.
        QFile bad(arquivo() + QStringLiteral(".bad"));
        QVERIFY(bad.open(QIODevice::ReadOnly));
        QVERIFY(bad.readAll().startsWith("[{\"id\": \"x\""));
    }
};

QTEST_GUILESS_MAIN(tst_FilaRelatos)
#include "tst_filarelatos.moc"

// Usage statistics on the real engine, sent to an HTTP server on 127.0.0.1
// that the test runs itself.

#include "app/EstadoInicio.h"
#include "app/Globais.h"
#include "content/EmailUsuario.h"
#include "content/Estatisticas.h"
#include "content/TfrmEmail.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/Statement.h"
#include "db/TDM.h"

#include "support/DialogRecorder.h"
#include "support/TestDatabases.h"

#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Answers every request with 200, or 500 from the n-th on (1-based; 0 never).
class ServidorHttp : public QTcpServer
{
public:
    int falhaAPartirDe = 0;
    QList<QUrl> pedidos;

    ServidorHttp()
    {
        // Port 0 is the default here, so the system picks a free port, and base() reads it back
        // through serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several queued connections, so the loop takes
            // them all until nextPendingConnection returns null.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // Data for one request may come in pieces, so it builds up per socket until
                    // the blank line that ends the headers. Any body is never read, so only the
                    // request line matters.
                    m_recebido[s] += s->readAll();
                    const QByteArray &r = m_recebido[s];
                    if (!r.contains("\r\n\r\n"))
                        return;
                    // The request line "GET /cadastro/cadastro.php?links=... HTTP/1.1" splits on
                    // blanks, and element 1 is the path with its query string.
                    const QByteArray caminho = r.split(' ').value(1);
                    // The host is put in front so that QUrl and QUrlQuery can parse the query. The
                    // port is left out, so the recorded URLs compare by path and query only.
                    pedidos << QUrl(QStringLiteral("http://127.0.0.1") + QString::fromLatin1(caminho));
                    // The request is recorded before the answer is chosen, so the count includes
                    // the current one. With falhaAPartirDe = 2, the first request sees size 1 and
                    // gets 200, and the second sees size 2 and gets 500.
                    const bool falha = falhaAPartirDe > 0 && pedidos.size() >= falhaAPartirDe;
                    s->write(falha ? "HTTP/1.1 500 Erro\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                                   : "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
                    // Every answer says Connection: close and the socket is closed, so each
                    // request arrives on a new connection. The disconnected handler below then
                    // frees the socket.
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // The trailing slash matters because init stores this value, with two leading blanks, as the
    // public link in PARAMETROS.
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }
    // The links value of request i, decoded.
    QString links(int i) const
    {
        // FullyDecoded turns percent escapes back into characters, so tests compare the links
        // payload as the engine built it.
        return QUrlQuery(pedidos.value(i)).queryItemValue(QStringLiteral("links"), QUrl::FullyDecoded);
    }

private:
    // Partial requests are keyed by socket pointer.
    QHash<QTcpSocket *, QByteArray> m_recebido;
};

} // namespace

class tst_Estatisticas : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabases> m_dbs;
    std::unique_ptr<db::TDM> m_dm;
    std::unique_ptr<Estatisticas> m_est;
    std::unique_ptr<QTemporaryDir> m_pasta;
    ServidorHttp *m_servidor = nullptr;

    // Parameters are bound by position as P1, P2 and so on. commitRetaining makes the rows visible
    // to the engine's own datasets and keeps the transaction open for later statements.
    void executa(const QString &sql, const QVariantList &valores = {})
    {
        db::Statement s(m_dm->Banco, m_dm->Transacao);
        s.prepare(sql);
        for (int i = 0; i < valores.size(); ++i)
            s.setParam(QStringLiteral("P%1").arg(i + 1), valores[i]);
        s.execute();
        m_dm->Transacao->commitRetaining();
    }
    // The CLICKS rows still present. Sent rows are deleted, so this count shows how many rows were
    // not sent.
    int linhas()
    {
        db::Dataset q(m_dm->Banco);
        q.setSelectSql(QStringLiteral("SELECT COUNT(*) N FROM CLICKS"));
        q.open();
        return q.fieldByName("N").asInteger();
    }
    // Adds n product rows with keys 100001 to 100000+n and click counts 1 to n. Each row becomes
    // one item of the links payload.
    void opcoes(int n)
    {
        for (int i = 1; i <= n; ++i)
            executa("INSERT INTO CLICKS (CHAVE_PRODUTO, TIPO_PRODUTO, PECA_REPARO_COMP, CLICKS) VALUES "
                    "(:P1, 'P', 'X', :P2)",
                    {100000 + i, i});
    }

private slots:
    void initTestCase() { testsupport::initTestEngine(); }

    // The temporary folder becomes the program folder before TDM is built. tParam is reopened
    // after the UPDATE so that the engine reads the server address, and AbreClicks must run before
    // any Conta call.
    void init()
    {
        m_dbs = std::make_unique<testsupport::TestDatabases>();
        m_pasta = std::make_unique<QTemporaryDir>();
        PastaPrograma() = m_pasta->path() + QLatin1Char('/');
        BancoLocal() = true;
        m_dm = std::make_unique<db::TDM>();
        m_dm->Banco->setDatabaseName(m_dbs->telka());
        m_dm->Banco->open();
        m_servidor = new ServidorHttp;
        executa("UPDATE PARAMETROS SET FTP_LINK_PUBLICO = :P1", {QStringLiteral("  ") + m_servidor->base()});
        m_dm->tParam->close();
        m_dm->tParam->open();
        m_est = std::make_unique<Estatisticas>(m_dm.get());
        m_est->AbreClicks();
        GravaEmailUsuario(QStringLiteral("joao+pecas@exemplo.com"));
    }
    // Estatisticas goes before TDM because it was built on m_dm.get(). m_dbs and m_pasta are
    // replaced by the next init.
    void cleanup()
    {
        m_est.reset();
        m_dm.reset();
        delete m_servidor;
        BancoLocal() = false;
    }

    void contagens()
    {
        // Nine counting calls leave seven rows: the repeated product, option and version calls add
        // to an existing row instead of adding a new one.
        m_est->ContaProduto(1, "P", "4613180010");
        m_est->ContaProduto(1, "P", "4613180010");
        m_est->ContaProduto(1, "R", "II15770");
        m_est->ContaOpcao(11);
        m_est->ContaOpcao(11);
        m_est->ContaOpcao(12);
        m_est->ContaInfomer(2);
        m_est->ContaVersao("1.0.0.1-1");
        m_est->ContaVersao("1.0.0.1-1");
        db::Dataset q(m_dm->Banco);
        q.setSelectSql("SELECT * FROM CLICKS ORDER BY CHAVE");
        q.open();
        QCOMPARE(q.recordCount(), 7);
        QVERIFY(q.locate({"CHAVE_PRODUTO", "TIPO_PRODUTO"}, {1, "P"}));
        QCOMPARE(q.fieldByName("CLICKS").asInteger(), 2);
        QCOMPARE(q.fieldByName("PECA_REPARO_COMP").asString(), QStringLiteral("4613180010"));
        QVERIFY(q.locate("OPCAO", 11));
        QCOMPARE(q.fieldByName("CLICKS").asInteger(), 2);
        QVERIFY(q.locate("INFOMER", 2));
        QCOMPARE(q.fieldByName("CLICKS").asInteger(), 1);
        QVERIFY(q.locate("VERSAO_ATUALIZADA", "1.0.0.1-1"));
        QCOMPARE(q.fieldByName("DATA").asDate(), QDate::currentDate());
        // The dataset sits on real keys after every insert.
        QVERIFY(m_est->tClicks->fieldByName("CHAVE").asInteger() > 0);

        // Sent as one request; a version row carries only its date.
        QVERIFY(m_est->EnviaCliques());
        QCOMPARE(m_servidor->pedidos.size(), 1);
        const QString links = m_servidor->links(0);
        // The leading 7 is the row count, and '"' separates the items. The product items carry
        // type, key, kind and clicks, the option item key and clicks, and the Infomer item 2|0|1.
        QVERIFY(links.startsWith(QStringLiteral("7\"P|1|P|2\"P|1|R|1\"O|11|2\"O|12|1\"I|2|0|1\"V|")));
        QVERIFY(links.endsWith(QDate::currentDate().toString("dd/MM/yyyy")));
        QVERIFY(!links.endsWith(QLatin1Char('"')));
        QCOMPARE(QUrlQuery(m_servidor->pedidos[0]).queryItemValue("email", QUrl::FullyDecoded),
                 QStringLiteral("joao+pecas@exemplo.com"));
        QCOMPARE(m_servidor->pedidos[0].path(), QStringLiteral("/cadastro/cadastro.php"));
        QCOMPARE(linhas(), 0);
    }

    void bancoInterno()
    {
        // With BancoLocal off, nothing is counted, and sending refuses even when rows exist.
        BancoLocal() = false;
        m_est->ContaProduto(1, "P", "4613180010");
        m_est->ContaOpcao(3);
        QCOMPARE(linhas(), 0);
        opcoes(3);
        QVERIFY(!m_est->EnviaCliques());
        QVERIFY(m_servidor->pedidos.isEmpty());
    }

    void semEmailValido_data()
    {
        QTest::addColumn<QString>("email");
        QTest::newRow("nenhum") << QString();
        QTest::newRow("sem arroba") << QStringLiteral("joao.exemplo.com");
    }
    void semEmailValido()
    {
        QFETCH(QString, email);
        GravaEmailUsuario(email);
        opcoes(5);
        QVERIFY(!m_est->EnviaCliques());
        QVERIFY(m_servidor->pedidos.isEmpty());
        // An invalid or absent email blocks sending but keeps all five rows.
        QCOMPARE(linhas(), 5);
    }

    void lotes()
    {
        opcoes(300);
        QVERIFY(m_est->EnviaCliques());
        QVERIFY(m_servidor->pedidos.size() > 1);
        int itens = 0;
        for (int i = 0; i < m_servidor->pedidos.size(); ++i) {
            // mid(2) drops the leading count and its separator, and SkipEmptyParts absorbs a
            // separator left over by a two-digit count.
            const QString coletado = m_servidor->links(i).mid(2);
            QVERIFY(coletado.size() < 1000);
            itens += int(coletado.split(QLatin1Char('"'), Qt::SkipEmptyParts).size());
        }
        QCOMPARE(itens, 300);
        QCOMPARE(linhas(), 0);
    }

    void servidorFalha()
    {
        opcoes(300);
        // The first request already fails, so no row is deleted.
        m_servidor->falhaAPartirDe = 1;
        QVERIFY(!m_est->EnviaCliques());
        QCOMPARE(linhas(), 300);
    }

    void falhaNoMeio()
    {
        opcoes(300);
        // The first batch is accepted and its rows deleted. The second batch is rejected and
        // sending stops, so exactly two requests are made.
        m_servidor->falhaAPartirDe = 2;
        QVERIFY(!m_est->EnviaCliques());
        QCOMPARE(m_servidor->pedidos.size(), 2);
        const int enviados =
            int(m_servidor->links(0).mid(2).split(QLatin1Char('"'), Qt::SkipEmptyParts).size());
        QVERIFY(enviados > 0);
        QCOMPARE(linhas(), 300 - enviados);
        // The next close sends the rest.
        m_servidor->falhaAPartirDe = 0;
        QVERIFY(m_est->EnviaCliques());
        QCOMPARE(linhas(), 0);
    }

    void reiniciando()
    {
        opcoes(2);
        // A callback that reports a restart stops the send before any request, and the rows stay.
        m_est->setReiniciando([] { return true; });
        QVERIFY(!m_est->EnviaCliques());
        QCOMPARE(linhas(), 2);
    }

    // The window where the user enters, changes or clears the address.
    void janelaEmail()
    {
        testsupport::DialogRecorder dialogos;
        TfrmEmail janela;
        QCOMPARE(janela.edtEmail->text(), QStringLiteral("joao+pecas@exemplo.com"));
        janela.edtEmail->setText(QStringLiteral("sem-arroba"));
        // An address without '@' brings one message box and leaves the stored address unchanged.
        janela.btnGravarClick();
        QCOMPARE(dialogos.boxes().size(), 1);
        QCOMPARE(LerEmailUsuario(), QStringLiteral("joao+pecas@exemplo.com"));
        janela.edtEmail->setText(QStringLiteral("maria@oficina.com.br"));
        janela.btnGravarClick();
        QCOMPARE(EmailUsuarioValido(), QStringLiteral("maria@oficina.com.br"));
        janela.btnLimparClick();
        QVERIFY(LerEmailUsuario().isEmpty());
        QVERIFY(!QFile::exists(ArquivoEmailUsuario()));
    }
};

QTEST_MAIN(tst_Estatisticas)
#include "tst_estatisticas.moc"

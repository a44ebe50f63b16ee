// Downloads against a real HTTP server on the loopback: fresh content on
// every call, the target file replaced whole, and failures by result or by
// exception as asked.

#include "LocalHttpServer.h"

#include "app/RotinasAmbiente.h"
#include "platform/Download.h"
#include "platform/PlatformError.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Returns "<missing>" for a file that cannot be opened, so a missing file never compares equal to
// an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class tst_Download : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void freshContentEveryCall();
    void withoutTarget();
    void largeBodyWithProgress();
    void failures_data();
    void failures();
    void unreachable();
    void onlyWebAddresses_data();
    void onlyWebAddresses();

private:
    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_counter = 0;
};

// Runs before each test function, so every test gets a fresh folder and server, and the first
// /versao.txt reply is "versao 1".
void tst_Download::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<LocalHttpServer>();
    QVERIFY(m_server->start());
    m_counter = 0;
    m_server->setHandler([this](const LocalHttpServer::Request &r) -> LocalHttpServer::Reply {
        // startsWith lets request paths that carry a query string still match this route.
        if (r.path.startsWith("/versao.txt"))
            return {200, "versao " + QByteArray::number(++m_counter) + "\r\n"};
        if (r.path == "/vazio")
            return {200, QByteArray()};
        if (r.path == "/grande")
            return {200, QByteArray(3 * 1024 * 1024, 'g')};
        if (r.path == "/erro")
            return {500, "falhou"};
        return {404, "nada"};
    });
}

void tst_Download::freshContentEveryCall()
{
    // The server says the answer may be cached for an hour; each call must
    // still fetch it anew.
    const QString target = m_dir->filePath("VERSAO.TXT");
    QVERIFY(BaixarArquivo(m_server->url("/versao.txt"), target));
    QCOMPARE(bytesOf(target), QByteArray("versao 1\r\n"));
    QVERIFY(BaixarArquivo(m_server->url("/versao.txt"), target));
    QCOMPARE(bytesOf(target), QByteArray("versao 2\r\n"));
    QCOMPARE(m_server->requests().size(), 2);
    // The server allows caching, so this checks that the client itself asks for no-cache on the
    // repeated request.
    QCOMPARE(m_server->requests()[1].headers.value("cache-control"), QByteArray("no-cache"));
    // An empty body still counts as success and leaves the target as an empty file.
    QVERIFY(BaixarArquivo(m_server->url("/vazio"), target));
    QCOMPARE(bytesOf(target), QByteArray());
}

void tst_Download::withoutTarget()
{
    // An empty target fetches without writing anything; the next checks show the query reaches the
    // server byte for byte and no file is created.
    QVERIFY(BaixarArquivo(m_server->url("/versao.txt?action=LINKS&email=a@b.com&links=1;2"), QString()));
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests()[0].path, QByteArray("/versao.txt?action=LINKS&email=a@b.com&links=1;2"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 0);
}

void tst_Download::largeBodyWithProgress()
{
    const QString target = m_dir->filePath("IMG1.zip");
    qint64 last = 0;
    int calls = 0;
    // The callback must see received never decrease and must end at the full 3 MiB, 3145728 bytes.
    QVERIFY(platform::download(m_server->url("/grande"), target, true, [&](qint64 received, qint64 total) {
        QVERIFY(received >= last);
        last = received;
        ++calls;
        Q_UNUSED(total);
    }));
    QCOMPARE(QFileInfo(target).size(), qint64(3 * 1024 * 1024));
    QCOMPARE(last, qint64(3 * 1024 * 1024));
    QVERIFY(calls >= 1);
}

void tst_Download::failures_data()
{
    QTest::addColumn<QString>("path");
    // "/nada" falls through to the handler's 404 default.
    QTest::newRow("404") << "/nada";
    QTest::newRow("500") << "/erro";
}

void tst_Download::failures()
{
    QFETCH(QString, path);
    const QString target = m_dir->filePath("VERSAO.TXT");
    // A file with known content is written first, so the test can show that failed calls leave it
    // untouched.
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    // With false a failed download returns false; with true the same failure throws PlatformError.
    QVERIFY(!BaixarArquivo(m_server->url(path), target, false));
    QVERIFY_THROWS_EXCEPTION(platform::PlatformError, BaixarArquivo(m_server->url(path), target, true));
    QVERIFY(!BaixarArquivo(m_server->url(path), QString(), false));
    // A failed download leaves the old file alone.
    QCOMPARE(bytesOf(target), QByteArray("antigo"));
    // A target that cannot be written fails the same way.
    QVERIFY(!BaixarArquivo(m_server->url("/versao.txt"), m_dir->filePath("no/such/dir/x"), false));
}

void tst_Download::unreachable()
{
    // A port nobody listens on, and an address that is no address.
    QTcpServer probe;
    // Listening on port 0 and then closing yields a port that nobody is listening on, so the
    // connection is refused.
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(port);
    // Called with two arguments, the failure is reported by the result and not by an exception.
    QVERIFY(!BaixarArquivo(url, m_dir->filePath("x")));
    QVERIFY(!QFileInfo::exists(m_dir->filePath("x")));
    QVERIFY_THROWS_EXCEPTION(platform::PlatformError, BaixarArquivo(url, QString(), true));
    QVERIFY(!BaixarArquivo("not an address", QString()));
}

void tst_Download::onlyWebAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("web");
    QTest::newRow("http") << "http://example.com/x" << true;
    QTest::newRow("https, upper case") << "HTTPS://example.com/x" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://example.com/x" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("no host") << "http:///x" << false;
    QTest::newRow("relative") << "cadastro/x.php" << false;
}

void tst_Download::onlyWebAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, web);
    QCOMPARE(platform::enderecoWeb(QUrl(url)), web);
    if (!web) {
        // Refused before anything is read, and the target is left alone.
        const QString target = m_dir->filePath("alvo");
        // A refused address creates no target file.
        QVERIFY(!BaixarArquivo(url, target, false));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY_THROWS_EXCEPTION(platform::PlatformError, BaixarArquivo(url, target, true));
    }
}

QTEST_GUILESS_MAIN(tst_Download)
#include "tst_download.moc"

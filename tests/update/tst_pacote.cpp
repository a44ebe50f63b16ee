// Package reading with libarchive: only the expected entries are taken, a
// self-extractor stub in front is fine, and an unsafe or oversized archive
// is refused whole with nothing left behind.

#include "PacotesTeste.h"

#include "platform/ArchiveExtract.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace pacotesteste;

namespace {

// This filter keeps TELKAX.FDB under its own name and returns a null QString for any other name,
// and such entries are not written.
QString soBanco(const QString &nome)
{
    return nome == QLatin1String("TELKAX.FDB") ? nome : QString();
}

// Bytes that compress into real Huffman blocks: big entries take the fast
// inflate, small ones libarchive's own.
QByteArray Texto(qsizetype tamanho, quint32 semente = 7)
{
    // Sixteen letters from a seeded generator give the same bytes on every run, varied enough that
    // the data is neither a single repeated byte nor random.
    QByteArray dados(tamanho, Qt::Uninitialized);
    QRandomGenerator acaso(semente);
    for (qsizetype i = 0; i < dados.size(); ++i)
        dados[i] = char('a' + acaso.bounded(16));
    return dados;
}

} // namespace

class tst_Pacote : public QObject
{
    Q_OBJECT
private slots:
    void tomaSoOEsperado();
    void comStubAutoExtrator_data();
    void comStubAutoExtrator();
    void recusados_data();
    void recusados();
    void limiteDeEntradas();
    void nomeComDoisPontosFicaNaPasta();
};

// Of three entries only TELKAX.FDB is written: no other file and no "outra" folder appear, and its
// size of 5000 shows the entry was written whole.
void tst_Pacote::tomaSoOEsperado()
{
    QTemporaryDir dir;
    const QByteArray zip = Zip({{QStringLiteral("LEIAME.TXT"), "x"},
                                {QStringLiteral("TELKAX.FDB"), QByteArray(5000, 'b')},
                                {QStringLiteral("outra/coisa.bin"), "y"}});
    const platform::ArchiveResult r = platform::extractArchiveData(zip, dir.path(), soBanco);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.files, QStringList{QStringLiteral("TELKAX.FDB")});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("TELKAX.FDB")});
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("TELKAX.FDB"))).size(), 5000);
}

void tst_Pacote::comStubAutoExtrator_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::newRow("pequeno") << QByteArray("conteudo");
    // 3 << 20 = 3145728 bytes, large enough for the fast inflate.
    QTest::newRow("grande") << Texto(3 << 20);
}

// A 70000-byte stub starting with MZ is placed in front of the archive in DB.EXE; extracting that
// file and extracting the bare archive from memory must both give the same bytes.
void tst_Pacote::comStubAutoExtrator()
{
    QFETCH(QByteArray, conteudo);
    QTemporaryDir dir;
    const QByteArray stub = "MZ" + QByteArray(70000, '\x90');
    // A 100000-byte entry before the target and a small one after it must be passed over
    // correctly.
    const QByteArray zip = Zip({{QStringLiteral("LEIAME.TXT"), Texto(100000, 3)},
                                {QStringLiteral("TELKAX.FDB"), conteudo},
                                {QStringLiteral("FIM.TXT"), "fim"}});
    const QString arquivo = dir.filePath(QStringLiteral("DB.EXE"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(stub + zip);
    f.close();
    QDir().mkpath(dir.filePath(QStringLiteral("saida")));
    QDir().mkpath(dir.filePath(QStringLiteral("memoria")));
    for (const platform::ArchiveResult &r :
         {platform::extractArchive(arquivo, dir.filePath(QStringLiteral("saida")), soBanco),
          platform::extractArchiveData(zip, dir.filePath(QStringLiteral("memoria")), soBanco)})
        QVERIFY2(r.ok, qPrintable(r.error));
    // Each output folder is checked byte for byte against the packed content.
    for (const char *pasta : {"saida", "memoria"}) {
        QFile lido(dir.filePath(QLatin1String(pasta) + QStringLiteral("/TELKAX.FDB")));
        QVERIFY(lido.open(QIODevice::ReadOnly));
        QVERIFY2(lido.readAll() == conteudo, pasta);
    }
}

// Each row pairs an archive with a fragment its error must contain; a row with no fragment only
// needs the refusal itself.
void tst_Pacote::recusados_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QString>("motivo");
    const Entrada banco{QStringLiteral("TELKAX.FDB"), "base"};
    QTest::newRow("../x") << Zip({banco, {QStringLiteral("../x"), "fora"}}) << QStringLiteral("insegura");
    QTest::newRow("/tmp/x") << Zip({banco, {QStringLiteral("/tmp/x"), "fora"}}) << QStringLiteral("insegura");
    QTest::newRow("link") << Zip({banco, {QStringLiteral("l"), {}, QStringLiteral("/etc/passwd")}})
                          << QStringLiteral("insegura");
    QTest::newRow("link com o nome esperado")
        << Zip({{QStringLiteral("TELKAX.FDB"), {}, QStringLiteral("/etc/passwd")}})
        << QStringLiteral("insegura");
    QTest::newRow("bomba") << Bomba(QStringLiteral("TELKAX.FDB"), qint64(64) << 20)
                           << QStringLiteral("grande");
    // Data that does not compress, damaged in the middle: the checksum fails.
    QByteArray dados(20000, Qt::Uninitialized);
    QRandomGenerator acaso(20);
    for (qsizetype i = 0; i < dados.size(); ++i)
        dados[i] = char(acaso.bounded(256));
    QByteArray corrompido = Zip({{QStringLiteral("TELKAX.FDB"), dados}});
    // The 20000 random bytes barely compress, so inverting 40 bytes from offset 5000 lands in the
    // entry's data and the check fails there.
    for (qsizetype i = 5000; i < 5040; ++i)
        corrompido[i] = char(~corrompido[i]);
    QTest::newRow("corrompido") << corrompido << QString();
    // The same for an entry big enough for the fast inflate, damaged in its
    // compressed bytes, or with a central directory whose CRC does not match.
    const QByteArray grande = Zip({{QStringLiteral("TELKAX.FDB"), Texto(1 << 20)}});
    QByteArray danificado = grande;
    for (qsizetype i = 200000; i < 200040; ++i)
        danificado[i] = char(~danificado[i]);
    QTest::newRow("grande corrompido") << danificado << QStringLiteral("danificado");
    QByteArray crcErrado = grande;
    // The last central directory header is located, and its byte at offset 16, the start of the
    // CRC-32 field, is inverted, so only the stored checksum disagrees.
    const qsizetype diretorio = crcErrado.lastIndexOf("PK\x01\x02");
    crcErrado[diretorio + 16] = char(~crcErrado[diretorio + 16]);
    QTest::newRow("CRC do diretório errado") << crcErrado << QStringLiteral("danificado");
    QTest::newRow("não é zip") << QByteArray("<html>erro</html>") << QString();
}

// After each refusal, no file is reported, the folder is empty even of system entries, and nothing
// has been written at ../x next to it.
void tst_Pacote::recusados()
{
    QFETCH(QByteArray, zip);
    QFETCH(QString, motivo);
    QTemporaryDir dir;
    platform::ArchiveLimits limites;
    // A 16 MiB per-entry limit makes the 64 MiB bomb exceed it.
    limites.maxEntryBytes = qint64(16) << 20;
    const platform::ArchiveResult r = platform::extractArchiveData(zip, dir.path(), soBanco, limites);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(motivo), qPrintable(r.error));
    QVERIFY(r.files.isEmpty());
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("../x"))));
}

// Thirty small entries against a limit of 20: the filter keeps every name, so only the count
// causes the refusal, and none of the entries is written.
void tst_Pacote::limiteDeEntradas()
{
    QTemporaryDir dir;
    QList<Entrada> muitas;
    for (int i = 0; i < 30; ++i)
        muitas << Entrada{QStringLiteral("F%1.JPG").arg(i), "x"};
    platform::ArchiveLimits limites;
    limites.maxEntries = 20;
    const platform::ArchiveResult r = platform::extractArchiveData(
        Zip(muitas), dir.path(), [](const QString &n) { return n; }, limites);
    QVERIFY(!r.ok);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A name beginning with ':' is a plain file name here, not a resource path
// that would land in the working folder.
void tst_Pacote::nomeComDoisPontosFicaNaPasta()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("saida")));
    QDir().mkpath(dir.filePath(QStringLiteral("trabalho")));
    // The working folder is switched to "trabalho" during extraction and restored before any
    // check, since a failing QVERIFY returns at once and would leave it changed for later tests.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(dir.filePath(QStringLiteral("trabalho")));
    const platform::ArchiveResult r = platform::extractArchiveData(Zip({{QStringLiteral(":X.JPG"), "x"}}),
                                                                   dir.filePath(QStringLiteral("saida")),
                                                                   [](const QString &n) { return n; });
    QDir::setCurrent(antes);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("saida/:X.JPG"))));
    // The "trabalho" folder must stay empty, which shows that ":X.JPG" was written only in
    // "saida".
    QVERIFY(QDir(dir.filePath(QStringLiteral("trabalho"))).isEmpty());
}

QTEST_GUILESS_MAIN(tst_Pacote)
#include "tst_pacote.moc"

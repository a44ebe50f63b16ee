// Text files beside the program: what the readers return for every shape
// of file, and writes that replace the file whole or not at all.

#include "app/RotinasArquivos.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "support/ArquivosTeste.h"

using testsupport::bytesOf;
using testsupport::writeBytes;

#include <csignal>
#include <sys/resource.h>

// All slots share one temporary folder that lives as long as the test object. Each case overwrites
// its own fixed file name.
class tst_RotinasArquivos : public QObject
{
    Q_OBJECT
private slots:
    void lerArquivoTexto_data();
    void lerArquivoTexto();
    void missingAndFolder();
    void hugeFile();
    void gravarArquivoTexto_data();
    void gravarArquivoTexto();
    void gravarFailureKeepsOldFile();
    void arquivoTemporario();
    void dataArquivo();

private:
    QTemporaryDir m_dir;
};

void tst_RotinasArquivos::lerArquivoTexto_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("esperado");
    // An index of -1 reads the whole file: it is trimmed of blanks and control characters at both
    // ends, and its lines are joined with CR LF whatever the source used. A single line is
    // returned untrimmed. An index past the last line gives "".
    QTest::newRow("1 CRLF whole") << QByteArray("1\r\n") << -1 << "1";
    QTest::newRow("1 CRLF line 0") << QByteArray("1\r\n") << 0 << "1";
    QTest::newRow("1 CRLF line 1") << QByteArray("1\r\n") << 1 << "";
    QTest::newRow("empty whole") << QByteArray() << -1 << "";
    QTest::newRow("empty line 0") << QByteArray() << 0 << "";
    QTest::newRow("blanks kept in line") << QByteArray(" 1 \r\n") << 0 << " 1 ";
    QTest::newRow("blanks trimmed whole") << QByteArray(" 1 \r\n") << -1 << "1";
    QTest::newRow("two lines whole") << QByteArray("1\r\n2") << -1 << "1\r\n2";
    QTest::newRow("two lines line 1") << QByteArray("1\r\n2") << 1 << "2";
    QTest::newRow("LF breaks") << QByteArray("a\nb\nc") << 2 << "c";
    // CR alone, LF alone and CR LF each end a line.
    QTest::newRow("CR breaks") << QByteArray("a\rb\rc") << 1 << "b";
    QTest::newRow("LF whole joined CRLF") << QByteArray("a\nb\n") << -1 << "a\r\nb";
    QTest::newRow("empty line between") << QByteArray("a\r\n\r\nc") << 1 << "";
    QTest::newRow("after empty line") << QByteArray("a\r\n\r\nc") << 2 << "c";
    QTest::newRow("no final break") << QByteArray("abc") << 0 << "abc";
    QTest::newRow("controls trimmed") << QByteArray("\t\x01_ESP\x1a\r\n") << -1 << "_ESP";
    // Bytes are read as a single-byte code page, so each byte becomes one character.
    QTest::newRow("ansi accents") << QByteArray("Atualiza\xe7\xe3o") << 0 << QString::fromUtf8("Atualização");
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\r\nx", 6) << 1 << "x";
    QTest::newRow("binary whole") << QByteArray("\x00\x00", 2) << -1 << "";
}

void tst_RotinasArquivos::lerArquivoTexto()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(int, indice);
    QFETCH(QString, esperado);
    const QString path = m_dir.filePath("ler.sis");
    writeBytes(path, conteudo);
    QCOMPARE(LerArquivoTexto(path, indice), esperado);
}

void tst_RotinasArquivos::missingAndFolder()
{
    // A missing file or a folder reads as empty, with no error.
    QCOMPARE(LerArquivoTexto(m_dir.filePath("nada.sis"), -1), QString());
    QCOMPARE(LerArquivoTexto(m_dir.filePath("nada.sis"), 0), QString());
    QCOMPARE(LerArquivoTexto(m_dir.path(), -1), QString());
}

void tst_RotinasArquivos::hugeFile()
{
    // 40 MB of one line and a short second line: line 1 is found past every
    // chunk boundary, and the whole read neither fails nor loses bytes.
    const QString path = m_dir.filePath("huge.sis");
    // 40 MiB is 41943040 bytes. Adding "\r\nfim" makes 41943045 bytes, and the whole read keeps
    // every one of them, since nothing at the ends is trimmed.
    QByteArray big(40 * 1024 * 1024, 'x');
    big += "\r\nfim";
    writeBytes(path, big);
    QCOMPARE(LerArquivoTexto(path, 1), QString("fim"));
    QCOMPARE(LerArquivoTexto(path, 2), QString());
    QCOMPARE(LerArquivoTexto(path, -1).size(), big.size());
}

void tst_RotinasArquivos::gravarArquivoTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("lido"); // read back whole
    // Empty text gives an empty file. Any other text has its breaks turned into CR LF and ends
    // with exactly one CR LF, which is never doubled.
    QTest::newRow("empty") << "" << QByteArray() << "";
    QTest::newRow("one") << "1" << QByteArray("1\r\n") << "1";
    QTest::newRow("already broken") << "1\r\n" << QByteArray("1\r\n") << "1";
    QTest::newRow("LF") << "a\nb" << QByteArray("a\r\nb\r\n") << "a\r\nb";
    QTest::newRow("CR") << "a\rb" << QByteArray("a\r\nb\r\n") << "a\r\nb";
    QTest::newRow("empty middle line") << "a\r\n\r\nb" << QByteArray("a\r\n\r\nb\r\n") << "a\r\n\r\nb";
    QTest::newRow("ansi") << QString::fromUtf8("ção") << QByteArray("\xe7\xe3o\r\n")
                          << QString::fromUtf8("ção");
    // A character the code page lacks is written as '?'. The others keep their single bytes.
    QTest::newRow("not in code page") << QString::fromUtf8("a€b\u4e00")
                                      << QByteArray("a\x80"
                                                    "b?\r\n")
                                      << QString::fromUtf8("a€b?");
}

void tst_RotinasArquivos::gravarArquivoTexto()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, lido);
    const QString path = m_dir.filePath("grava.sis");
    // The old content is longer than any new text, so an exact byte match shows the file is
    // replaced whole, with no leftover tail.
    writeBytes(path, "old content that is longer\r\n");
    GravarArquivoTexto(texto, path);
    QCOMPARE(bytesOf(path), bytes);
    // What was written reads back (trimmed whole).
    QCOMPARE(LerArquivoTexto(path, -1), lido);
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({"grava.sis*"}, QDir::Files | QDir::Hidden).size(), 1);
}

void tst_RotinasArquivos::gravarFailureKeepsOldFile()
{
    // The file system refuses the bytes part-way (a file-size limit stands in
    // for a full disk): the write raises and the old file stays as it was.
    const QString path = m_dir.filePath("lang.sis");
    writeBytes(path, "_ESP\r\n");
    // With SIGXFSZ ignored, going past the size limit makes the write fail with an error instead
    // of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // 16 bytes is far short of the 100 characters plus CR LF, so the write fails part of the way
    // through.
    small.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        GravarArquivoTexto(QString(100, 'x'), path);
    } catch (const platform::PlatformError &e) {
        // The error is caught only to check that its message names the target file.
        threw = e.message().contains(path);
    }
    // The limit is restored before any check, so a failed check cannot leave the process limited.
    setrlimit(RLIMIT_FSIZE, &before);
    QVERIFY(threw);
    QCOMPARE(bytesOf(path), QByteArray("_ESP\r\n"));
    QCOMPARE(QDir(m_dir.path()).entryList({"lang.sis*"}, QDir::Files | QDir::Hidden).size(), 1);

    // A folder that does not exist.
    QVERIFY_THROWS_EXCEPTION(platform::PlatformError,
                             GravarArquivoTexto("x", m_dir.filePath("no/such/dir/f.sis")));
}

void tst_RotinasArquivos::arquivoTemporario()
{
    // The extension is accepted with or without a leading dot, and two calls give different names.
    const QString a = ArquivoTemporario("pdf");
    const QString b = ArquivoTemporario(".pdf");
    QVERIFY(a != b);
    for (const QString &p : {a, b}) {
        const QFileInfo info(p);
        QVERIFY(info.fileName().startsWith('~'));
        QCOMPARE(info.suffix(), QString("pdf"));
        QCOMPARE(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        // The created empty file keeps its own extension.
        const QString created = info.path() + '/' + info.completeBaseName() + ".tmp";
        QVERIFY(QFileInfo::exists(created));
        QFile::remove(created);
    }
}

void tst_RotinasArquivos::dataArquivo()
{
    const QString path = m_dir.filePath("data.txt");
    writeBytes(path, "x");
    const QDateTime when(QDate(2020, 5, 17), QTime(10, 30, 0));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The modification time is set directly, so the value expected from DataArquivo is known.
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    f.close();
    QCOMPARE(DataArquivo(path), when);
    QCOMPARE(DataArquivo(path, true), when);
    // A missing file gives an invalid date, whichever way the second argument is set.
    QVERIFY(!DataArquivo(m_dir.filePath("nada")).isValid());
    QVERIFY(!DataArquivo(m_dir.filePath("nada"), true).isValid());
}

QTEST_GUILESS_MAIN(tst_RotinasArquivos)
#include "tst_rotinasarquivos.moc"

// The settings files beside the program, bad shapes included: conf.sis of
// every length, Param.sis read whole by the entry point and by line by the
// start-up, lang.sis as written, url.sis and Version.txt.

#include "app/ArquivosConfiguracao.h"
#include "app/Globais.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // The bytes are written as given, with no newline or encoding change.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    // The marker makes a missing file compare differently from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class tst_ArquivosConfiguracao : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void confSis_data();
    void confSis();
    void confSisMissing();
    void paramSis_data();
    void paramSis();
    void paramSisOtherProgramName();
    void langSis_data();
    void langSis();
    void urlAndVersion();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_saved;
};

void tst_ArquivosConfiguracao::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_saved = PastaPrograma();
    // Every reader and writer under test resolves its files against the program folder. Pointing
    // it at a fresh temporary folder, with a trailing slash, isolates each test function. cleanup
    // restores it.
    PastaPrograma() = m_dir->path() + '/';
}

void tst_ArquivosConfiguracao::cleanup()
{
    PastaPrograma() = m_saved;
}

void tst_ArquivosConfiguracao::confSis_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("imagens");
    QTest::addColumn<QString>("bancoRede");
    QTest::addColumn<QString>("programaRede");
    QTest::newRow("0 lines") << QByteArray() << ""
                             << ""
                             << ""
                             << "";
    QTest::newRow("1 line") << QByteArray("/srv/cat/DB/TELKA.FDB\r\n") << "/srv/cat/DB/TELKA.FDB"
                            << "/srv/cat/DB/IMG.FDB"
                            << ""
                            << "";
    // A lower-case telka.fdb is still replaced by IMG.FDB, so the file name is matched regardless
    // of case.
    QTest::newRow("2 lines, lower case name")
        << QByteArray("/srv/db/telka.fdb\r\n/net/DB/TELKA.FDB\r\n") << "/srv/db/telka.fdb"
        << "/srv/db/IMG.FDB"
        << "/net/DB/TELKA.FDB"
        << "";
    // Only the first three lines are used; x and y are ignored.
    QTest::newRow("5 lines") << QByteArray("a/TELKA.FDB\r\nb/TELKA.FDB\r\n/net/TELKA.exe\r\nx\r\ny\r\n")
                             << "a/TELKA.FDB"
                             << "a/IMG.FDB"
                             << "b/TELKA.FDB"
                             << "/net/Catalogo.exe";
    QTest::newRow("empty line 0") << QByteArray("\r\n/net/TELKA.FDB\r\n") << ""
                                  << ""
                                  << "/net/TELKA.FDB"
                                  << "";
    // Spaces are not trimmed and survive into the derived image path.
    QTest::newRow("blanks kept") << QByteArray(" /a/TELKA.FDB \n") << " /a/TELKA.FDB "
                                 << " /a/IMG.FDB "
                                 << ""
                                 << "";
    QTest::newRow("program name any case") << QByteArray("\n\n/net/telka.EXE") << ""
                                           << ""
                                           << ""
                                           << "/net/Catalogo.exe";
    // Raw bytes come back as Latin-1 text. With no database file name to replace, the image path
    // is the same text.
    QTest::newRow("binary") << QByteArray("\x00\xff\x01", 3) << QString::fromLatin1("\x00\xff\x01", 3)
                            << QString::fromLatin1("\x00\xff\x01", 3) << ""
                            << "";
}

void tst_ArquivosConfiguracao::confSis()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, banco);
    QFETCH(QString, imagens);
    QFETCH(QString, bancoRede);
    QFETCH(QString, programaRede);
    writeBytes(m_dir->filePath("conf.sis"), conteudo);
    const ConfSis conf = LerConfSis();
    QVERIFY(conf.existe); // even an empty file switches the mode
    QCOMPARE(conf.bancoDados, banco);
    QCOMPARE(conf.bancoImagens(), imagens);
    QCOMPARE(conf.caminhoBancoRede, bancoRede);
    QCOMPARE(conf.caminhoProgramaRede, programaRede);
}

void tst_ArquivosConfiguracao::confSisMissing()
{
    // Run with no conf.sis in the temporary folder.
    const ConfSis conf = LerConfSis();
    QVERIFY(!conf.existe);
    QVERIFY(conf.bancoDados.isEmpty());
    // The program never writes it.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("conf.sis")));
}

void tst_ArquivosConfiguracao::paramSis_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<bool>("entrada"); // entry point: whole content
    QTest::addColumn<bool>("inicio");  // start-up: line 0
    QTest::newRow("1") << QByteArray("1\r\n") << true << true;
    QTest::newRow("1 without break") << QByteArray("1") << true << true;
    QTest::newRow("blanks around") << QByteArray(" 1 \r\n") << true << false;
    QTest::newRow("second line") << QByteArray("1\r\n2\r\n") << false << true;
    QTest::newRow("0") << QByteArray("0\r\n") << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
    QTest::newRow("garbage") << QByteArray("\xff\xfe\x00\x01", 4) << false << false;
}

void tst_ArquivosConfiguracao::paramSis()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(bool, entrada);
    QFETCH(bool, inicio);
    writeBytes(m_dir->filePath("Param.sis"), conteudo);
    // The entry point is given the program's path in both cases.
    QCOMPARE(ParamSisVirtualEntrada(m_dir->filePath("Catalogo")), entrada);
    QCOMPARE(ParamSisVirtualEntrada(m_dir->filePath("CATALOGO")), entrada);
    QCOMPARE(ParamSisVirtual(), inicio);
}

void tst_ArquivosConfiguracao::paramSisOtherProgramName()
{
    writeBytes(m_dir->filePath("Param.sis"), "1\r\n");
    QVERIFY(ParamSisVirtualEntrada(m_dir->filePath("Catalogo")));
    QVERIFY(ParamSisVirtualEntrada(m_dir->filePath("Catalogo.exe")));
    // Only the program's name, with or without .exe, reads the file at entry. A longer name and
    // the test binary's own name do not.
    QVERIFY(!ParamSisVirtualEntrada(m_dir->filePath("CatalogoX")));
    QVERIFY(!ParamSisVirtualEntrada(m_dir->filePath("tst_arquivosconfiguracao")));
    QVERIFY(ParamSisVirtual()); // the start-up reads it whatever the program's name

    GravaParamSis(false);
    // Writes the flag as a single line ending in CRLF.
    QCOMPARE(bytesOf(m_dir->filePath("Param.sis")), QByteArray("0\r\n"));
    GravaParamSis(true);
    QCOMPARE(bytesOf(m_dir->filePath("Param.sis")), QByteArray("1\r\n"));
}

void tst_ArquivosConfiguracao::langSis_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("sufixo");
    // The marker means no lang.sis is written.
    QTest::newRow("missing") << QByteArray("<none>") << "";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("spanish") << QByteArray("_ESP\r\n") << "_ESP";
    QTest::newRow("english") << QByteArray("_ING") << "_ING";
    QTest::newRow("lower case kept") << QByteArray("_esp\r\n") << "_esp";
    // The value is trimmed and only the first line is kept.
    QTest::newRow("garbage kept") << QByteArray(" xyz \r\n\r\n") << "xyz";
}

void tst_ArquivosConfiguracao::langSis()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, sufixo);
    if (conteudo != "<none>")
        writeBytes(m_dir->filePath("lang.sis"), conteudo);
    QCOMPARE(LerLangSis(), sufixo);
}

void tst_ArquivosConfiguracao::urlAndVersion()
{
    GravaLangSis("");
    // An empty suffix writes an empty file rather than removing it.
    QCOMPARE(bytesOf(m_dir->filePath("lang.sis")), QByteArray());
    GravaLangSis("_ING");
    QCOMPARE(LerLangSis(), QString("_ING"));

    QCOMPARE(LerUrlSis(), QString());
    GravaUrlSis("http://example.invalid/cat/");
    QCOMPARE(bytesOf(m_dir->filePath("url.sis")), QByteArray("http://example.invalid/cat/\r\n"));
    QCOMPARE(LerUrlSis(), QString("http://example.invalid/cat/"));
    // Only the http address is read back. The other schemes and the relative path each read back
    // empty.
    for (const char *outro : {"file:///etc/passwd", "ftp://example.invalid/cat/", "javascript:x", "cat/"}) {
        GravaUrlSis(outro);
        QCOMPARE(LerUrlSis(), QString());
    }

    QVERIFY(!ExisteVersionTxt());
    GravaVersionTxt("2.1.0.35", 57);
    QVERIFY(ExisteVersionTxt());
    // Version and build are joined with a hyphen on one CRLF-ended line.
    QCOMPARE(bytesOf(m_dir->filePath("Version.txt")), QByteArray("2.1.0.35-57\r\n"));

    // An explicit folder works without the trailing slash.
    QTemporaryDir other;
    GravaLangSis("_ESP", other.path());
    QCOMPARE(LerLangSis(other.path()), QString("_ESP"));
    // Writing to the other folder leaves the program folder's lang.sis unchanged.
    QCOMPARE(LerLangSis(), QString("_ING"));
}

QTEST_GUILESS_MAIN(tst_ArquivosConfiguracao)
#include "tst_arquivosconfiguracao.moc"

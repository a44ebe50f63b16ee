// "Catalogo --update [FOLDER]" and "Catalogo --version": the same run as
// the window without one, its exit codes and one-line reasons, its locks.

#include "CorridaTeste.h"

#include "app/Admissao.h"
#include "app/ArquivosConfiguracao.h"
#include "app/RotinasArquivos.h"
#include "platform/FileVersion.h"
#include "platform/SingleInstanceLock.h"
#include "update/AtualizacaoLinhaComando.h"

#include <QDateTime>
#include <QProcess>
#include <QTextStream>
#include <QtTest>

using namespace pacotesteste;

class tst_AtualizacaoLinhaComando : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void argumentos();
    void execucoes_data();
    void execucoes();
    void travas_data();
    void travas();
    void versaoDoPrograma();

private:
    int roda(Corrida &c, const QString &pasta, QString *saida, QString *erro);
};

void tst_AtualizacaoLinhaComando::initTestCase()
{
    // Sets the lock name before any test runs; the name ends in this process's id, so two suite
    // processes running at once set different names.
    qputenv("CATALOGO_LOCK_NAME",
            QByteArray("CATXXX-teste-atualizacao-") + QByteArray::number(QCoreApplication::applicationPid()));
}

// Closes both connections of the run's data module, then runs the command-line update on pasta and
// returns its exit code; an empty pasta is the bare "--update", which argumentos shows yields an
// empty folder.
int tst_AtualizacaoLinhaComando::roda(Corrida &c, const QString &pasta, QString *saida, QString *erro)
{
    // The command line opens the catalogue itself.
    c.dm.BancoImg->close();
    c.dm.Banco->close();
    // The streams write into the caller's strings and are destroyed when roda returns, before the
    // caller reads saida and erro.
    QTextStream s(saida), e(erro);
    return ExecutaAtualizacaoLinhaComando(pasta, s, e);
}

void tst_AtualizacaoLinhaComando::argumentos()
{
    // Starts as "?" so the next check proves a bare --update overwrites the folder with an empty
    // string.
    QString pasta = QStringLiteral("?");
    QVERIFY(PedeAtualizacaoLinhaComando({"Catalogo", "--update"}, &pasta));
    QVERIFY(pasta.isEmpty());
    QVERIFY(PedeAtualizacaoLinhaComando({"Catalogo", "--update", "/media/pen"}, &pasta));
    QCOMPARE(pasta, QStringLiteral("/media/pen"));
    // More than one argument after --update is not an update request.
    QVERIFY(!PedeAtualizacaoLinhaComando({"Catalogo", "--update", "a", "b"}));
    QVERIFY(!PedeAtualizacaoLinhaComando({"Catalogo", "IDIOMA"}));
    QVERIFY(PedeVersaoLinhaComando({"Catalogo", "--version"}));
    // --version with anything after it is not a version request either.
    QVERIFY(!PedeVersaoLinhaComando({"Catalogo", "--version", "x"}));
}

void tst_AtualizacaoLinhaComando::execucoes_data()
{
    QTest::addColumn<QString>("versao");   // line 1 of the version file
    QTest::addColumn<QString>("programa"); // line 2
    QTest::addColumn<bool>("deUmaPasta");
    // codigo is the expected exit code; carimboFinal is the stamp the catalogue must carry after
    // the run.
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("carimboFinal");
    // The version file names the stamp the catalogue already has: nothing to take, exit 0, stamp
    // unchanged.
    QTest::newRow("atualizado") << kCarimboAntigo << QString() << false << 0 << kCarimboAntigo;
    QTest::newRow("atualiza pelo servidor") << kCarimboNovo << QString() << false << 0 << kCarimboNovo;
    QTest::newRow("atualiza de uma pasta") << kCarimboNovo << QString() << true << 0 << kCarimboNovo;
    QTest::newRow("programa novo só avisa")
        << kCarimboNovo << QStringLiteral("9.9.9.9") << false << 1 << kCarimboAntigo;
    // The version file's stamp is neither the catalogue's nor the package's kCarimboNovo, and the
    // run refuses with exit 1.
    QTest::newRow("base com outro carimbo")
        << QStringLiteral("01/02/2027 00:00:00") << QString() << false << 1 << kCarimboAntigo;
}

void tst_AtualizacaoLinhaComando::execucoes()
{
    QFETCH(QString, versao);
    QFETCH(QString, programa);
    QFETCH(bool, deUmaPasta);
    QFETCH(int, codigo);
    QFETCH(QString, carimboFinal);
    Corrida c;
    const QByteArray arquivoVersao = VersaoTxt(QStringLiteral("X") + versao,
                                               programa.isEmpty() ? platform::programVersion() : programa, 1);
    c.servidor.poe(QStringLiteral("VERSAO.TXT"), arquivoVersao);
    c.servidor.poe(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboNovo, 0));
    // The server keeps both files even for a folder run, so the check on pedidos tells which
    // source was read.
    QTemporaryDir pendrive;
    if (deUmaPasta) {
        for (const char *nome : {"VERSAO.TXT", "DB.EXE"}) {
            QFile f(pendrive.filePath(QLatin1String(nome)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(nome == QByteArray("DB.EXE") ? PacoteBanco(kCarimboNovo, 0) : arquivoVersao);
        }
    }
    QString saida, erro;
    QCOMPARE(roda(c, deUmaPasta ? pendrive.path() : QString(), &saida, &erro), codigo);
    QCOMPARE(CarimboDe(c.inst->banco()), carimboFinal);
    // The server sees requests exactly when no folder was given.
    QCOMPARE(c.servidor.pedidos().isEmpty(), deUmaPasta);
    if (codigo == 0) {
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    } else {
        // One line that says why.
        QCOMPARE(erro.count(QLatin1Char('\n')), 1);
    }
    // Standard output is never empty, whether the run succeeds or not.
    QVERIFY(!saida.isEmpty());
}

void tst_AtualizacaoLinhaComando::travas_data()
{
    QTest::addColumn<QString>("trava");
    QTest::newRow("outra cópia em execução") << QStringLiteral("instancia");
    QTest::newRow("UPDATE.TXT recente") << QStringLiteral("update");
    QTest::newRow("UPDATE.TXT ilegível") << QStringLiteral("update ilegivel");
    QTest::newRow("banco interno da empresa") << QStringLiteral("conf");
}

// Each row must block the run: exit 1, one line of reason, no request to the server and the
// catalogue's stamp unchanged.
void tst_AtualizacaoLinhaComando::travas()
{
    QFETCH(QString, trava);
    Corrida c;
    // A newer stamp is published so that, without the lock, the run would update.
    c.publica(kCarimboNovo, 1);
    c.servidor.poe(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboNovo, 0));
    // The lock object exists in every row but is taken only in the "instancia" row.
    platform::SingleInstanceLock outra(NomeTravaUnica());
    if (trava == QLatin1String("instancia"))
        QVERIFY(outra.tryLock());
    // The update lock binds the copies of a Virtual installation.
    if (trava.startsWith(QLatin1String("update"))) {
        // Param.sis with "1" puts the installation in the virtual mode the UPDATE.TXT lock applies
        // to.
        GravarArquivoTexto(QStringLiteral("1"), c.inst->arquivo(QStringLiteral("Param.sis")));
        // A stamp one minute old in dd/MM/yyyy hh:mm:ss, or the unreadable "ontem"; both must stop
        // the run.
        GravarArquivoTexto(
            trava.endsWith(QLatin1String("ilegivel"))
                ? QStringLiteral("ontem")
                : QDateTime::currentDateTime().addSecs(-60).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
            c.inst->arquivo(QStringLiteral("UPDATE.TXT")));
    }
    // conf.sis naming the installation's own catalogue is the "banco interno" case the run must
    // refuse.
    if (trava == QLatin1String("conf"))
        GravarArquivoTexto(c.inst->banco(), c.inst->arquivo(QStringLiteral("conf.sis")));
    QString saida, erro;
    QCOMPARE(roda(c, {}, &saida, &erro), 1);
    QCOMPARE(erro.count(QLatin1Char('\n')), 1);
    QVERIFY(c.servidor.pedidos().isEmpty());
    QCOMPARE(CarimboDe(c.inst->banco()), kCarimboAntigo);
}

void tst_AtualizacaoLinhaComando::versaoDoPrograma()
{
    QProcess programa;
    // Runs the built program: exit 0, its stdout trimmed equals programVersion, and the version
    // stored in the file matches too.
    programa.start(QStringLiteral(CATALOGO_PROGRAMA), {QStringLiteral("--version")});
    QVERIFY(programa.waitForFinished(30000));
    QCOMPARE(programa.exitCode(), 0);
    QCOMPARE(programa.readAllStandardOutput().trimmed(), platform::programVersion().toLatin1());
    QCOMPARE(platform::fileVersion(QStringLiteral(CATALOGO_PROGRAMA)), platform::programVersion());
}

QTEST_GUILESS_MAIN(tst_AtualizacaoLinhaComando)
#include "tst_atualizacaolinhacomando.moc"

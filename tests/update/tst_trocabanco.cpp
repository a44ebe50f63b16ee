// The database swap never leaves the program without a whole catalogue: a
// real child process running the update is killed at each step of the swap,
// and the catalogue it leaves is the old or the new one, opening and whole;
// the next run tidies what the interrupted one left.

#include "CorridaTeste.h"

#include "platform/FileVersion.h"
#include "update/TrocaBanco.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace pacotesteste;

class tst_TrocaBanco : public QObject
{
    Q_OBJECT
private slots:
    void morteDuranteATroca_data();
    void morteDuranteATroca();
    void trocaERestauracao();
};

// Steps at which the child stops: killed at 1 to 3 it leaves the old stamp, at 4 or 5 the new one.
void tst_TrocaBanco::morteDuranteATroca_data()
{
    QTest::addColumn<int>("passo");
    QTest::addColumn<QString>("carimbo");
    QTest::newRow("antes de mover a nova base") << 1 << kCarimboAntigo;
    QTest::newRow("antes de guardar a antiga") << 2 << kCarimboAntigo;
    QTest::newRow("antes da troca") << 3 << kCarimboAntigo;
    QTest::newRow("depois da troca") << 4 << kCarimboNovo;
    QTest::newRow("nova base conectada") << 5 << kCarimboNovo;
}

void tst_TrocaBanco::morteDuranteATroca()
{
    QFETCH(int, passo);
    QFETCH(QString, carimbo);
    Instalacao inst(QStringLiteral("http://127.0.0.1:9/"), 1);
    QVERIFY(inst.valida());
    // origem holds the version file and a package with the new stamp for the child to install.
    const QString origem = inst.arquivo(QStringLiteral("origem"));
    QVERIFY(QDir().mkpath(origem));
    const auto grava = [&](const QString &nome, const QByteArray &bytes) {
        QVERIFY(GravaArquivo(origem + QLatin1Char('/') + nome, bytes));
    };
    grava(QStringLiteral("VERSAO.TXT"),
          VersaoTxt(QStringLiteral("X") + kCarimboNovo, platform::programVersion(), 1));
    grava(QStringLiteral("DB.EXE"), PacoteBanco(kCarimboNovo, 0));

    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child gets the installation folder and the step at which to stop.
    filho.start(QStringLiteral(TROCA_FILHO),
                {QStringLiteral("troca"), QDir::cleanPath(inst.pasta()), QString::number(passo)});
    QByteArray saida;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Each poll waits up to 100 ms for output, so the 60 s loop does not spin. It ends
            // when the child prints PARADO or exits.
            filho.waitForReadyRead(100);
            saida += filho.readAllStandardOutput();
            return saida.contains("PARADO") || filho.state() == QProcess::NotRunning;
        },
        60000));
    // The child must have stopped at exactly the requested step; its output is shown on failure.
    QVERIFY2(saida.contains("PARADO " + QByteArray::number(passo)), saida.constData());
    // Killed rather than let finish, so the swap stays cut off at that step.
    filho.kill();
    QVERIFY(filho.waitForFinished(10000));

    // Whatever moment it died at, one whole catalogue is in place.
    QCOMPARE(CarimboDe(inst.banco()), carimbo);
    // Tidying keeps the stamp and leaves only IMG.FDB and TELKA.FDB in DB, so no other files
    // remain.
    trocabanco::RecuperaTrocaInterrompida(inst.banco());
    QCOMPARE(CarimboDe(inst.banco()), carimbo);
    QCOMPARE(QDir(inst.pasta() + QStringLiteral("DB")).entryList(QDir::Files),
             (QStringList{QStringLiteral("IMG.FDB"), QStringLiteral("TELKA.FDB")}));
}

void tst_TrocaBanco::trocaERestauracao()
{
    Instalacao inst(QStringLiteral("http://127.0.0.1:9/"), 1);
    QTemporaryDir outra;
    const QString novo = outra.filePath(QStringLiteral("TELKAX.FDB"));
    QFile f(novo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(BancoNovo(kCarimboNovo, 0));
    f.close();
    // The check passes only when the file's stamp is the one announced; another stamp gives a
    // message containing "anunciada".
    QVERIFY(trocabanco::ConfereBancoNovo(novo, kCarimboNovo).isEmpty());
    QVERIFY(trocabanco::ConfereBancoNovo(novo, kCarimboAntigo).contains(QStringLiteral("anunciada")));

    QList<int> passos;
    // Troca reports steps 1 to 4 in order through the callback, moves the new file away from its
    // origin, and keeps the former catalogue at ArquivoAnterior.
    QVERIFY(trocabanco::Troca(novo, inst.banco(), [&](int p) { passos << p; }).isEmpty());
    QCOMPARE(passos, (QList<int>{1, 2, 3, 4}));
    QVERIFY(!QFile::exists(novo));
    QCOMPARE(CarimboDe(inst.banco()), kCarimboNovo);
    QCOMPARE(CarimboDe(trocabanco::ArquivoAnterior(inst.banco())), kCarimboAntigo);
    // Restoring brings the old stamp back and removes the kept copy.
    QVERIFY(trocabanco::RestauraAnterior(inst.banco()).isEmpty());
    QCOMPARE(CarimboDe(inst.banco()), kCarimboAntigo);
    QVERIFY(!QFile::exists(trocabanco::ArquivoAnterior(inst.banco())));
}

QTEST_GUILESS_MAIN(tst_TrocaBanco)
#include "tst_trocabanco.moc"

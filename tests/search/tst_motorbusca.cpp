// Searches away from the user-interface thread: the search query until the
// index is ready, the index after; newer searches supersede older ones; the
// prepared index is kept in a cache file that a new catalogue version
// replaces.

#include "search/ConsultaBusca.h"
#include "search/MotorBusca.h"

#include "db/Database.h"
#include "db/QueryTemplates.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "i18n/TraducaoConsultas.h"

#include "support/TestDatabases.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Builds the template every test but the broken-template one searches with: market placeholders
// get the conditions for an empty market list, the language marker an empty substitution, and the
// text is then translated under the "tBusca" key.
QString modelo()
{
    const QString sql = db::SubstituiMarcadoresMercado(TextoConsultaBusca(), db::CondicoesDoMercado({}));
    return TraduzConsulta("tBusca", SubstituiMarcadorIdioma(sql, {}), {});
}
} // namespace

class tst_MotorBusca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestEngine(); }

    // Before preparaIndice the query answers; once the index is ready the same pattern must come
    // from the index with as many hits as the query gave rows, so both paths agree on the fixture.
    void queryFirstThenIndex()
    {
        testsupport::TestDatabases dbs;
        db::Database banco;
        banco.setDatabaseName(dbs.telka());
        MotorBusca motor(&banco, dbs.dir() + "/IndiceBusca.dat");
        QSignalSpy resultados(&motor, &MotorBusca::resultado);

        int g = motor.busca("%VALV%", modelo(), {}, "ABR");
        QVERIFY(motor.aguarda(g));
        // takeLast removes this result from the spy, so the takeLast after the index is built
        // reads the second search's result.
        auto r = resultados.takeLast().at(0).value<ResultadoMotor>();
        QVERIFY(!r.peloIndice);
        QVERIFY(r.erro.isEmpty());
        const int pelaConsulta = int(r.linhas.size());
        QVERIFY(pelaConsulta > 0);
        QCOMPARE(r.campos.value(0), QStringLiteral("TEXTO"));

        QSignalSpy pronto(&motor, &MotorBusca::indicePronto);
        motor.preparaIndice();
        // The cache file must exist once indicePronto arrives, showing the index was written to
        // the path given to the constructor.
        QVERIFY(pronto.wait(30000));
        QVERIFY(QFileInfo::exists(dbs.dir() + "/IndiceBusca.dat"));
        g = motor.busca("%VALV%", modelo(), {}, "ABR");
        QVERIFY(motor.aguarda(g));
        r = resultados.takeLast().at(0).value<ResultadoMotor>();
        QVERIFY(r.peloIndice);
        QCOMPARE(int(r.acertos.size()), pelaConsulta);
    }

    void newerSearchSupersedes()
    {
        testsupport::TestDatabases dbs;
        db::Database banco;
        banco.setDatabaseName(dbs.telka());
        MotorBusca motor(&banco, dbs.dir() + "/IndiceBusca.dat");
        QSignalSpy resultados(&motor, &MotorBusca::resultado);
        motor.busca("%A%", modelo(), {}, "ABR");
        motor.busca("%V%", modelo(), {}, "ABR");
        const int ultima = motor.busca("%PISTAO%", modelo(), {}, "ABR");
        QVERIFY(motor.aguarda(ultima));
        // The extra 200 ms gives any result of the two superseded searches time to arrive, so a
        // count of one shows they were dropped and not merely late.
        QTest::qWait(200);
        QCOMPARE(resultados.size(), 1);
        const auto r = resultados.at(0).at(0).value<ResultadoMotor>();
        QCOMPARE(r.geracao, ultima);
        // The single row ties the result to the "%PISTAO%" pattern rather than to the broader
        // earlier ones.
        QCOMPARE(r.linhas.size(), 1);
    }

    void brokenTemplateReportsTheEngineError()
    {
        testsupport::TestDatabases dbs;
        db::Database banco;
        banco.setDatabaseName(dbs.telka());
        MotorBusca motor(&banco, dbs.dir() + "/IndiceBusca.dat");
        QSignalSpy resultados(&motor, &MotorBusca::resultado);
        // The template names a table that does not exist, so the engine's error text comes back in
        // erro and must name that table.
        const int g = motor.busca("%A%", "SELECT NADA FROM LUGAR_NENHUM WHERE X LIKE '%1%1%'", {}, {});
        QVERIFY(motor.aguarda(g));
        const auto r = resultados.takeLast().at(0).value<ResultadoMotor>();
        QVERIFY(r.erro.contains("LUGAR_NENHUM"));
    }

    void cacheFollowsTheCatalogueVersion()
    {
        testsupport::TestDatabases dbs;
        const QString cache = dbs.dir() + "/IndiceBusca.dat";
        db::Database banco;
        banco.setDatabaseName(dbs.telka());
        {
            MotorBusca motor(&banco, cache);
            QSignalSpy pronto(&motor, &MotorBusca::indicePronto);
            motor.preparaIndice();
            QVERIFY(pronto.wait(30000));
        }
        const QDateTime primeiro = QFileInfo(cache).lastModified();
        // Waiting over a second lets a rewritten file show a later modification time than
        // primeiro, so the checks below can tell a kept file from a rebuilt one.
        QTest::qWait(1100);
        {
            // Same catalogue: the file is taken as it is.
            MotorBusca motor(&banco, cache);
            QSignalSpy pronto(&motor, &MotorBusca::indicePronto);
            motor.preparaIndice();
            QVERIFY(pronto.wait(30000));
            QCOMPARE(QFileInfo(cache).lastModified(), primeiro);
        }
        {
            // A new catalogue version: the stale file is rebuilt.
            banco.open();
            banco.executeImmediate("UPDATE PARAMETROS SET VERSAO_DATA_HORA = '01/01/2027 00:00:00'");
            banco.defaultTransaction()->commit();
            banco.close();
            MotorBusca motor(&banco, cache);
            QSignalSpy pronto(&motor, &MotorBusca::indicePronto);
            motor.preparaIndice();
            QVERIFY(pronto.wait(30000));
            QVERIFY(QFileInfo(cache).lastModified() > primeiro);
            QCOMPARE(motor.indice()->identidade().versaoDataHora, QStringLiteral("01/01/2027 00:00:00"));
        }
        {
            // A damaged file is rebuilt without a word.
            QFile f(cache);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("lixo");
            f.close();
            MotorBusca motor(&banco, cache);
            QSignalSpy pronto(&motor, &MotorBusca::indicePronto);
            QSignalSpy falha(&motor, &MotorBusca::falhaIndice);
            motor.preparaIndice();
            QVERIFY(pronto.wait(30000));
            QCOMPARE(falha.size(), 0);
            // Four bytes of junk would fail this check, so a size above 100 shows a rebuilt index
            // replaced them.
            QVERIFY(QFileInfo(cache).size() > 100);
        }
    }
};

QTEST_GUILESS_MAIN(tst_MotorBusca)
#include "tst_motorbusca.moc"

// Query templates: market conditions per language, the fixed keys, the
// search fill, and the rewritten texts run on the fixture catalogue.

#include "db/Database.h"
#include "db/ConsultasPrincipal.h"
#include "db/Dataset.h"
#include "db/SqlScript.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/QueryTemplates.h"

#include "support/FixtureBuilder.h"
#include "support/TestDatabases.h"

#include <QtTest>

using namespace db;

namespace {
// Closes and reopens ds so its query runs afresh, then collects the CHAVE of each row in read
// order; an empty result gives an empty list, and ds is left closed.
QList<int> keys(Dataset &ds)
{
    QList<int> out;
    ds.close();
    ds.open();
    for (; !ds.eof(); ds.next())
        out << ds.fieldByName("CHAVE").asInteger();
    ds.close();
    return out;
}
} // namespace

// Tests of the market, fixed-key and search rewrites of SQL text, first as pure string functions,
// then against the fixture catalogue.
class tst_QueryTemplates : public QObject
{
    Q_OBJECT
private slots:
    void condicoes_data();
    void condicoes();
    void markers_data();
    void markers();
    void fixedKeys_data();
    void fixedKeys();
    void searchFill();
    void rewritesOwnedDatasets();
    void marketOnFixture_data();
    void marketOnFixture();
    void productListsReadOnlyTheirRows_data();
    void productListsReadOnlyTheirRows();
};

// Only the exact suffixes "" (ABR) and "_ESP" (ALA) produce conditions; "_ING", a lower-case
// "_esp" and an unknown suffix all give empty strings everywhere.
void tst_QueryTemplates::condicoes_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("mercado");
    QTest::addColumn<QString>("pe");
    QTest::addColumn<QString>("re");
    QTest::addColumn<QString>("ve");
    QTest::addColumn<QString>("where");
    QTest::newRow("portuguese") << ""
                                << "ABR"
                                << "AND PE.MERCADO_ABR = 'SIM'"
                                << "AND RE.MERCADO_ABR = 'SIM'"
                                << "AND VE.MERCADO_ABR = 'SIM'"
                                << "WHERE VE.MERCADO_ABR = 'SIM'";
    QTest::newRow("spanish") << "_ESP"
                             << "ALA"
                             << "AND PE.MERCADO_ALA = 'SIM'"
                             << "AND RE.MERCADO_ALA = 'SIM'"
                             << "AND VE.MERCADO_ALA = 'SIM'"
                             << "WHERE VE.MERCADO_ALA = 'SIM'";
    QTest::newRow("english") << "_ING"
                             << ""
                             << ""
                             << ""
                             << ""
                             << "";
    QTest::newRow("lower-case spanish") << "_esp"
                                        << ""
                                        << ""
                                        << ""
                                        << ""
                                        << "";
    QTest::newRow("garbage") << "xyz"
                             << ""
                             << ""
                             << ""
                             << ""
                             << "";
}

// Each field of CondicoesMercado is compared with the column of the same role through QTEST.
void tst_QueryTemplates::condicoes()
{
    QFETCH(QString, sufixo);
    const CondicoesMercado c = CondicoesDoMercado(sufixo);
    QTEST(c.mercado, "mercado");
    QTEST(c.mercadoPE, "pe");
    QTEST(c.mercadoRE, "re");
    QTEST(c.mercadoVE, "ve");
    QTEST(c.FWhereMercadoVeiculo, "where");
}

void tst_QueryTemplates::markers_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    const QString t = "SELECT 1 FROM PECA PE JOIN REPARO RE ON RE.X = PE.X /*MERCADO_RE*/ "
                      "WHERE PE.ATIVO = 'SIM' /*MERCADO_PE*/ OR PE.X = 2 /*mercado_pe*/ /*Mercado_Ve*/";
    QTest::newRow("pt")
        << "" << t
        << "SELECT 1 FROM PECA PE JOIN REPARO RE ON RE.X = PE.X AND RE.MERCADO_ABR = 'SIM' "
           "WHERE PE.ATIVO = 'SIM' AND PE.MERCADO_ABR = 'SIM' OR PE.X = 2 AND PE.MERCADO_ABR = "
           "'SIM' AND VE.MERCADO_ABR = 'SIM'";
    QTest::newRow("es")
        << "_ESP" << t
        << "SELECT 1 FROM PECA PE JOIN REPARO RE ON RE.X = PE.X AND RE.MERCADO_ALA = 'SIM' "
           "WHERE PE.ATIVO = 'SIM' AND PE.MERCADO_ALA = 'SIM' OR PE.X = 2 AND PE.MERCADO_ALA = "
           "'SIM' AND VE.MERCADO_ALA = 'SIM'";
    // With no market, each marker is removed and the spaces around it stay, which leaves the
    // double spaces and the two trailing spaces.
    QTest::newRow("en") << "_ING" << t
                        << "SELECT 1 FROM PECA PE JOIN REPARO RE ON RE.X = PE.X  WHERE PE.ATIVO = 'SIM'  OR "
                           "PE.X = 2  ";
    QTest::newRow("no markers") << ""
                                << "SELECT * FROM VEICULO"
                                << "SELECT * FROM VEICULO";
    QTest::newRow("other comment kept") << ""
                                        << "SELECT 1 /*IMPRESSO*/ /*MERCADO_XX*/"
                                        << "SELECT 1 /*IMPRESSO*/ /*MERCADO_XX*/";
}

void tst_QueryTemplates::markers()
{
    QFETCH(QString, sufixo);
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    QCOMPARE(SubstituiMarcadoresMercado(sql, CondicoesDoMercado(sufixo)), esperado);
}

void tst_QueryTemplates::fixedKeys_data()
{
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    // For a known dataset name, its literal key comparison (here PE.CHAVE = 1) becomes the
    // parameter :CHAVE.
    QTest::newRow("tPeca") << "tPeca"
                           << "SELECT * FROM PECA PE WHERE PE.CHAVE = 1 AND PE.MERCADO_ABR = 'SIM'"
                           << "SELECT * FROM PECA PE WHERE PE.CHAVE = :CHAVE AND PE.MERCADO_ABR = 'SIM'";
    QTest::newRow("tPecaPrint") << "tPecaPrint"
                                << "SELECT PE.X FROM PECA PE WHERE PE.CHAVE = 1"
                                << "SELECT PE.X FROM PECA PE WHERE PE.CHAVE = :CHAVE";
    QTest::newRow("tReparoPecas")
        << "tReparoPecas"
        << "SELECT * FROM REPAROS_PECAS PR WHERE PR.CHAVE_REPARO = 4399 ORDER BY 1"
        << "SELECT * FROM REPAROS_PECAS PR WHERE PR.CHAVE_REPARO = :CHAVE ORDER BY 1";
    QTest::newRow("tFabricanteVeiculos")
        << "tFabricanteVeiculos"
        << "SELECT * FROM VEICULO VE WHERE CHAVE_FABRICANTE = 1 /*MERCADO_VE*/"
        << "SELECT * FROM VEICULO VE WHERE CHAVE_FABRICANTE = :CHAVE /*MERCADO_VE*/";
    // Only the first occurrence is rewritten; the second branch of the UNION keeps its literal.
    QTest::newRow("first occurrence only") << "tPeca"
                                           << "WHERE PE.CHAVE = 1 UNION WHERE PE.CHAVE = 1"
                                           << "WHERE PE.CHAVE = :CHAVE UNION WHERE PE.CHAVE = 1";
    // Matching is case-sensitive, so lower-case text is left alone.
    QTest::newRow("exact case") << "tPeca"
                                << "where pe.chave = 1"
                                << "where pe.chave = 1";
    // A name without a fixed-key rule leaves the SQL untouched.
    QTest::newRow("other dataset") << "tPecaReparos"
                                   << "WHERE PE.CHAVE = 1"
                                   << "WHERE PE.CHAVE = 1";
    // The 1 in SELECT 1 is not part of the key comparison, so it stays.
    QTest::newRow("a 1 before the key stays") << "tPeca"
                                              << "SELECT 1 FROM PECA PE WHERE PE.CHAVE = 1"
                                              << "SELECT 1 FROM PECA PE WHERE PE.CHAVE = :CHAVE";
}

void tst_QueryTemplates::fixedKeys()
{
    QFETCH(QString, dataset);
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    QCOMPARE(SubstituiChavesFixas(dataset, sql), esperado);
}

void tst_QueryTemplates::searchFill()
{
    // In the template, each quoted '%1%1%' is a placeholder for the search text; '%2%2%' is not
    // and stays.
    const QString modelo = "WHERE A LIKE '%1%1%' OR B LIKE '%1%1%' AND C = '%2%2%'";
    QCOMPARE(PreencheBusca(modelo, "%VALV%"),
             QString("WHERE A LIKE '%VALV%' OR B LIKE '%VALV%' AND C = '%2%2%'"));
    // The typed text is put in literally, even when it looks like a placeholder.
    QCOMPARE(PreencheBusca("'%1%1%'", "%1%1%X"), QString("'%1%1%X'"));
}

void tst_QueryTemplates::rewritesOwnedDatasets()
{
    QObject janela;
    auto *painel = new QObject(&janela);
    // tPeca is a grandchild of janela through painel, yet ReescreveConsultas still rewrites it.
    auto *tPeca = new Dataset(nullptr, painel);
    tPeca->setObjectName("tPeca");
    tPeca->setSelectSql("SELECT * FROM PECA PE WHERE PE.CHAVE = 1 /*MERCADO_PE*/");
    tPeca->setModifySql("UPDATE PECA SET X = 1 /*MERCADO_PE*/");
    auto *tVeic = new Dataset(nullptr, &janela);
    tVeic->setObjectName("tFabricanteVeiculos");
    tVeic->setSelectSql("SELECT * FROM VEICULO VE WHERE CHAVE_FABRICANTE = 1 /*MERCADO_VE*/");
    ReescreveConsultas(&janela, CondicoesDoMercado(""));
    QCOMPARE(tPeca->selectSql(),
             QString("SELECT * FROM PECA PE WHERE PE.CHAVE = :CHAVE AND PE.MERCADO_ABR = 'SIM'"));
    // Only the select SQL is rewritten; the modify SQL keeps its marker.
    QCOMPARE(tPeca->modifySql(), QString("UPDATE PECA SET X = 1 /*MERCADO_PE*/"));
    // tFabricanteVeiculos gets both rewrites: its fixed key becomes :CHAVE and its VE marker
    // becomes the Portuguese condition.
    QCOMPARE(tVeic->selectSql(),
             QString("SELECT * FROM VEICULO VE WHERE CHAVE_FABRICANTE = :CHAVE AND VE.MERCADO_ABR = 'SIM'"));
}

void tst_QueryTemplates::marketOnFixture_data()
{
    using namespace testsupport::fixture;
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QList<int>>("pecas");
    QTest::addColumn<QList<int>>("veiculos");
    // The English row has no market filter, so its parts are the union of the Portuguese and
    // Spanish rows; Spanish also lists one vehicle fewer.
    QTest::newRow("pt") << "" << QList<int>{kPartPedal, kPartChamber, 4, 5} << QList<int>{1, 2};
    QTest::newRow("es") << "_ESP" << QList<int>{kPartPedal, kPartRelay, 4, 5} << QList<int>{1};
    QTest::newRow("en") << "_ING" << QList<int>{kPartPedal, kPartChamber, kPartRelay, 4, 5}
                        << QList<int>{1, 2};
}

void tst_QueryTemplates::marketOnFixture()
{
    QFETCH(QString, sufixo);
    QFETCH(QList<int>, pecas);
    QFETCH(QList<int>, veiculos);
    testsupport::TestDatabases dbs;
    QVERIFY(dbs.isValid());
    Database banco;
    banco.setDatabaseName(dbs.telka());
    banco.open();
    const CondicoesMercado c = CondicoesDoMercado(sufixo);

    Dataset tPeca(&banco);
    tPeca.setObjectName("tPeca");
    // The query goes through the market rewrite first and the fixed-key rewrite second, and
    // afterwards it must take :CHAVE.
    tPeca.setSelectSql(SubstituiChavesFixas(
        "tPeca",
        SubstituiMarcadoresMercado("SELECT PE.CHAVE FROM PECA PE WHERE PE.CHAVE = 1 /*MERCADO_PE*/", c)));
    QVERIFY(tPeca.selectSql().contains(":CHAVE"));
    QList<int> found;
    // Keys 1 to 6 are probed one at a time; closing before setParam makes the reopen run with the
    // new key, and a key counts as found when a row comes back.
    for (int k = 1; k <= 6; ++k) {
        tPeca.close();
        tPeca.setParam("CHAVE", k);
        tPeca.open();
        if (!tPeca.isEmpty())
            found << k;
    }
    // The inactive part has no market condition here; the ATIVO rule is the
    // views' own.
    found.removeAll(testsupport::fixture::kPartInactive);
    QCOMPARE(found, pecas);

    Dataset tVeic(&banco);
    // For English FWhereMercadoVeiculo is empty, so every vehicle is listed.
    tVeic.setSelectSql("SELECT VE.CHAVE FROM VEICULO VE " + c.FWhereMercadoVeiculo + " ORDER BY VE.CHAVE");
    QCOMPARE(keys(tVeic), veiculos);
}

// One row per dataset name whose project query ConsultaProjeto returns.
void tst_QueryTemplates::productListsReadOnlyTheirRows_data()
{
    QTest::addColumn<QString>("nome");
    for (const char *nome :
         {"tPeca", "tPecaReparos", "tReparosPecas", "tPecaMontagem", "tMontagemFigura", "tVeiculosPecas",
          "tPecaReferencias", "tPecaInfos", "tReparo", "tReparoPecas", "tReparoComponentes",
          "tReparoReferencias", "tReparoInfos", "tCompPecas", "tCompReparos", "tVeiculo", "tVeiculoPecas",
          "tFabricante", "tFabricanteVeiculos", "tReferenciaCruzada"})
        QTest::newRow(nome) << QString::fromLatin1(nome);
}

// A product's lists are read whenever its tab is shown: each must reach the
// product's rows through an index, never by reading a whole table or by
// walking a whole index in the order of the list.
void tst_QueryTemplates::productListsReadOnlyTheirRows()
{
    QFETCH(QString, nome);
    testsupport::TestDatabases dbs;
    QVERIFY(dbs.isValid());
    Database banco;
    banco.setDatabaseName(dbs.telka());
    banco.open();
    // Products enough that reading a whole table costs what it does in a
    // real catalogue; on a few rows the optimizer rightly does not care.
    banco.executeImmediate(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 100000; BEGIN WHILE (I < 103000) DO BEGIN "
        "INSERT INTO PECA (CHAVE, NUM_TELKA) VALUES (:I, 'X' || :I); "
        "INSERT INTO REPARO (CHAVE, NUM_TELKA) VALUES (:I, 'X' || :I); I = I + 1; END END");
    // The inserts are committed and the index statistics refreshed so that the plan reflects the
    // larger tables.
    banco.defaultTransaction()->commit();
    refreshIndexStatistics(banco);
    Transaction transacao(&banco);
    Statement consulta(&banco, &transacao);
    // The query is only prepared, after the same two rewrites used in rewritesOwnedDatasets with
    // the Portuguese conditions; plan() returns the optimizer's plan text.
    consulta.prepare(
        SubstituiChavesFixas(nome, SubstituiMarcadoresMercado(ConsultaProjeto(nome), CondicoesDoMercado(""))));
    const QString plano = consulta.plan();
    QVERIFY2(plano.startsWith("PLAN"), qPrintable(plano));
    // NATURAL in a Firebird plan is a full table scan, and ORDER is a walk of a whole index in
    // sort order; the list query may use neither.
    QVERIFY2(!plano.contains("NATURAL"), qPrintable(plano));
    QVERIFY2(!plano.contains(" ORDER "), qPrintable(plano));
}

QTEST_GUILESS_MAIN(tst_QueryTemplates)
#include "tst_querytemplates.moc"

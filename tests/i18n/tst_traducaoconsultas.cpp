// The language rewrites of the main window's queries, applied to their
// design texts: every rewritten text must still run, and the rewrites must
// land where the grids and code read the columns.

#include "db/ConsultasPrincipal.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/QueryTemplates.h"
#include "db/Statement.h"
#include "i18n/ColunasIdioma.h"
#include "i18n/TraducaoConsultas.h"

#include "support/TestDatabases.h"

#include <QtTest>

namespace {

// The texts as the program runs them in a language.
QString consultaNoIdioma(const QString &dataset, const QString &sufixo)
{
    // Each step works on the previous one's output: market conditions, fixed keys and the language
    // marker are filled in before TraduzConsulta applies the rewrite table for the dataset.
    QString sql = db::ConsultaProjeto(dataset);
    sql = db::SubstituiMarcadoresMercado(sql, db::CondicoesDoMercado(sufixo));
    sql = db::SubstituiChavesFixas(dataset, sql);
    sql = SubstituiMarcadorIdioma(sql, sufixo);
    return TraduzConsulta(dataset, sql, sufixo);
}

} // namespace

class tst_TraducaoConsultas : public QObject
{
    Q_OBJECT
private slots:
    void everyTableRowHitsItsQuery()
    {
        // A row that no longer matches its design text would silently leave
        // the query in Portuguese.
        for (const TraducaoConsulta &t : TabelaTraducaoConsultas()) {
            for (const QString &dataset : t.datasets) {
                const QString design = db::ConsultaProjeto(dataset);
                if (design.isEmpty())
                    continue; // the quick search keeps its own template
                for (const RegraTraducaoConsulta &r : t.regras)
                    QVERIFY2(design.contains(r.procura, Qt::CaseInsensitive),
                             qPrintable(dataset + ": " + r.procura));
            }
        }
    }

    void rewrites_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("sufixo");
        QTest::addColumn<QStringList>("contem");
        QTest::addColumn<QStringList>("naoContem");
        // In Spanish the column becomes PE.DESCRICAO_ESP aliased back to DESCRICAO, so code
        // reading DESCRICAO gets the translation; the bare "PE.DESCRICAO," must be gone.
        QTest::newRow("part header es")
            << "tPeca"
            << "_ESP"
            << QStringList{"PE.DESCRICAO_ESP DESCRICAO", "PE.OBSERVACOES_ESP OBSERVACOES",
                           "PE.INFOTEC_ESP INFOTEC"}
            << QStringList{"PE.DESCRICAO,"};
        // The ORDER BY is rewritten as well, so English kits sort by their English description.
        QTest::newRow("kits order by")
            << "tPecaReparos"
            << "_ING" << QStringList{"RE.DESCRICAO_ING DESCRICAO,", "ORDER BY RE.DESCRICAO_ING /*"}
            << QStringList{};
        QTest::newRow("components") << "tPecaMontagem"
                                    << "_ESP"
                                    << QStringList{"PE.DESCRICAO_ESP DESCRICAO,",
                                                   "PEFI.DESCRICAO_ESP AS DESCRICAO_FILHA"}
                                    << QStringList{};
        // The Spanish bulletin query adds a filter that drops rows with no Spanish description.
        QTest::newRow("bulletins hide untranslated")
            << "tInfo"
            << "_ESP" << QStringList{"DESCRICAO_ESP DESCRICAO,", "AND DESCRICAO_ESP IS NOT NULL"}
            << QStringList{};
        QTest::newRow("vehicle observation")
            << "tBuscaVeiculo"
            << "_ING" << QStringList{"VE.OBSERVACAO_ING OBSERVACAO"} << QStringList{};
        // An empty suffix leaves the text alone; "DESCRICAO DESCRICAO" would show an alias added
        // anyway.
        QTest::newRow("portuguese unchanged")
            << "tPeca"
            << "" << QStringList{"PE.DESCRICAO,", "PE.OBSERVACOES,"} << QStringList{"DESCRICAO DESCRICAO"};
        // Here the existing alias DESCRI is kept rather than replaced by the column name.
        QTest::newRow("comparison lookup keeps alias")
            << "tProduto"
            << "_ESP" << QStringList{"PE.DESCRICAO_ESP DESCRI", "RE.DESCRICAO_ESP DESCRI"} << QStringList{};
    }
    void rewrites()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, sufixo);
        QFETCH(QStringList, contem);
        QFETCH(QStringList, naoContem);
        const QString sql = consultaNoIdioma(dataset, sufixo);
        // Each failure message carries the fragment and the whole rewritten text.
        for (const QString &c : contem)
            QVERIFY2(sql.contains(c), qPrintable(c + "\n" + sql));
        for (const QString &c : naoContem)
            QVERIFY2(!sql.contains(c), qPrintable(c + "\n" + sql));
    }

    void rewrittenQueriesRun_data()
    {
        QTest::addColumn<QString>("sufixo");
        QTest::newRow("pt") << "";
        QTest::newRow("es") << "_ESP";
        QTest::newRow("en") << "_ING";
    }
    void rewrittenQueriesRun()
    {
        QFETCH(QString, sufixo);
        // Paths to the test catalogue and picture databases.
        testsupport::TestDatabases dbs;
        db::Database catalogo, imagens;
        catalogo.setDatabaseName(dbs.telka());
        imagens.setDatabaseName(dbs.img());
        catalogo.open();
        imagens.open();
        // Every dataset with a query goes through the full chain, the Portuguese row included, so
        // a marker step that breaks a text also fails here.
        for (const QString &dataset : db::DatasetsComConsulta()) {
            QString sql = consultaNoIdioma(dataset, sufixo);
            // Placeholders left for run time are replaced with text that parses: <COND> by (0) and
            // "%2%2%" by a single %.
            sql.replace("<COND>", "(0)").replace("%2%2%", "%");
            // The two picture datasets run against the picture database, all others against the
            // catalogue.
            db::Database &alvo = (dataset == "tFotoPeca" || dataset == "tFotoReparo") ? imagens : catalogo;
            db::Statement s(&alvo, alvo.defaultTransaction());
            try {
                // Only prepared, not fetched: a DatabaseError from the prepare fails the test with
                // the dataset, message and text.
                s.prepare(sql);
            } catch (const db::DatabaseError &e) {
                QFAIL(qPrintable(dataset + ": " + e.message() + "\n" + sql));
            }
        }
    }

    void contentColumns()
    {
        // Content columns follow their own naming: English logos end in _ING, but help and
        // bulletin titles end in _ENG.
        QCOMPARE(ColunaDoControle("imgParamLogo", "_ESP"), QStringLiteral("LOGO_CATALOGO_ESP"));
        QCOMPARE(ColunaDoControle("imgParamLogo", "_ING"), QStringLiteral("LOGO_CATALOGO_ING"));
        QCOMPARE(ColunaDoControle("mAjuda", "_ING"), QStringLiteral("AJUDA_INICIAL_ENG"));
        QCOMPARE(ColunaDoControle("lblInfoTit3", "_ING"), QStringLiteral("INFOMER_TITU_3_ENG"));
        QCOMPARE(ColunaDoControle("lblInfoTit3", "_ESP"), QStringLiteral("INFOMER_TITU_3_ESP"));
        // An empty suffix gives the Portuguese column; a control with no mapping gives an empty
        // string.
        QCOMPARE(ColunaDoControle("dbmAjuda", ""), QStringLiteral("AJUDA"));
        QCOMPARE(ColunaDoControle("nada", "_ESP"), QString());
    }
};

// No widgets are built here, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_TraducaoConsultas)
#include "tst_traducaoconsultas.moc"

// The in-memory search index against the search query it stands in for:
// same rows for every pattern, language and market; a stale or damaged
// cache is never used.

#include "search/ConsultaBusca.h"
#include "search/IndiceBusca.h"
#include "search/LikeFirebird.h"
#include "search/ResultadoBusca.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "db/QueryTemplates.h"
#include "db/Statement.h"
#include "db/TextCodec.h"
#include "i18n/TraducaoConsultas.h"

#include "support/TestDatabases.h"

#include "CatalogueGenerator.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

using Linha = QPair<int, int>; // ORDEM, CHAVE

QString sufixoDe(int idioma)
{
    return idioma == 0 ? QString() : idioma == 1 ? "_ESP" : "_ING";
}

// The search template as the program runs it in a language.
QString modeloNoIdioma(const QString &sufixo)
{
    const QString sql = db::SubstituiMarcadoresMercado(TextoConsultaBusca(), db::CondicoesDoMercado(sufixo));
    return TraduzConsulta("tBusca", SubstituiMarcadorIdioma(sql, sufixo), sufixo);
}

// Whole rows as text, for comparing results column by column.
QStringList linhasInteiras(db::AbstractDataset &ds)
{
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r) {
        QStringList campos;
        for (int c = 0; c < ds.fieldCount(); ++c)
            campos << db::AbstractDataset::textOf(ds.valueAt(r, c));
        out << campos.join(QLatin1Char('|'));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The rows of the search query itself.
QList<Linha> pelaConsulta(db::Database &d, const QString &padrao, const QString &sufixo)
{
    const QString sql = db::PreencheBusca(modeloNoIdioma(sufixo), padrao);
    db::Statement s(&d, d.defaultTransaction());
    s.prepare(sql);
    s.open();
    QList<Linha> out;
    QVariantList row;
    const int ordem = 5, chave = 4;
    while (s.fetch(row))
        out << Linha{row.value(ordem).toInt(), row.value(chave).toInt()};
    return out;
}

QList<Linha> peloIndice(const IndiceBusca &ind, db::Database &d, const QString &padrao, const QString &sufixo)
{
    const PadraoPreparado p = IndiceBusca::preparaPadrao(d, padrao);
    QList<Linha> out;
    for (const AcertoBusca &a : ind.busca(p, sufixo, db::CondicoesDoMercado(sufixo).mercado))
        out << Linha{a.ordem(), a.chave};
    return out;
}

// Typed texts: pieces of the catalogue's own texts and a few hard cases.
QStringList textosDigitados(db::Database &d, int quantos)
{
    QStringList fontes;
    db::Statement s(&d, d.defaultTransaction());
    s.prepare(
        "SELECT NUM_TELKA, DESCRICAO, DESCRICAO_ESP, DESCRICAO_ING, SIMILARIDADE, TERMO_MECANICO FROM PECA "
        "UNION ALL SELECT NUM_TELKA, DESCRICAO, DESCRICAO_ESP, DESCRICAO_ING, SIMILARIDADE, NULL FROM REPARO "
        "UNION ALL SELECT NUMERO_FABRICANTE, NULL, NULL, NULL, NULL, NULL FROM REFERENCIA_CRUZADA "
        "UNION ALL SELECT DESCRICAO, NULL, NULL, NULL, NULL, NULL FROM VEICULO "
        "UNION ALL SELECT DESCRICAO, NULL, NULL, NULL, NULL, NULL FROM FABRICANTE");
    s.open();
    QVariantList row;
    while (s.fetch(row)) {
        for (const QVariant &v : row) {
            if (!v.isNull() && !v.toString().trimmed().isEmpty())
                fontes << v.toString();
        }
    }
    QStringList out{"a",
                    "A",
                    "v",
                    "ç",
                    "Ã",
                    "%",
                    "_",
                    "__",
                    " ",
                    "  ",
                    "valvula rele",
                    "VÁLVULA",
                    "válvula",
                    "80 36",
                    "4613 18",
                    "a.001",
                    "A001",
                    "500 3310",
                    "cargomax veiculos",
                    "CARGOMAXVEICULOS",
                    "autovia t420",
                    "x 99",
                    "zzzz não existe",
                    "pe_al",
                    "%p%",
                    "'",
                    "o'",
                    "ÇÃ",
                    "caminhao"};
    QRandomGenerator rng(20261212);
    while (out.size() < quantos && !fontes.isEmpty()) {
        const QString f = fontes[rng.bounded(int(fontes.size()))];
        const int inicio = rng.bounded(int(f.size()));
        const int tamanho = 1 + rng.bounded(std::min<int>(8, int(f.size()) - inicio));
        QString t = f.mid(inicio, tamanho);
        switch (rng.bounded(4)) {
        case 0:
            t = t.toLower();
            break;
        case 1:
            t.replace(' ', "  ");
            break;
        default:
            break;
        }
        out << t;
    }
    return out;
}

// Every typed text in every language: the index finds the rows the query
// finds, kinds in order.
void comparaComAConsulta(db::Database &d, int quantos)
{
    const auto indice = IndiceBusca::constroi(d);
    QVERIFY(indice);
    const QStringList textos = textosDigitados(d, quantos);
    int comparados = 0, comLinhas = 0;
    for (int idioma = 0; idioma < 3; ++idioma) {
        const QString sufixo = sufixoDe(idioma);
        for (const QString &texto : textos) {
            const QString padrao = PadraoBusca(texto);
            QList<Linha> esperado = pelaConsulta(d, padrao, sufixo);
            QList<Linha> obtido = peloIndice(*indice, d, padrao, sufixo);
            for (int i = 1; i < obtido.size(); ++i)
                QVERIFY(obtido[i - 1].first <= obtido[i].first);
            std::sort(esperado.begin(), esperado.end());
            std::sort(obtido.begin(), obtido.end());
            if (esperado != obtido)
                QFAIL(qPrintable(QStringLiteral("pattern «%1» language «%2»: %3 rows expected, %4 found")
                                     .arg(padrao, sufixo)
                                     .arg(esperado.size())
                                     .arg(obtido.size())));
            ++comparados;
            comLinhas += esperado.isEmpty() ? 0 : 1;
        }
    }
    qInfo() << comparados << "searches compared," << comLinhas << "with rows";
    QVERIFY(comLinhas > comparados / 4);
}

} // namespace

class tst_IndiceBusca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestEngine(); }

    void like_data()
    {
        QTest::addColumn<QByteArray>("padrao");
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("casa");
        QTest::newRow("contains") << QByteArray("%VAL%") << QByteArray("A VALVULA") << true;
        QTest::newRow("ordered pieces") << QByteArray("%80%36%") << QByteArray("8036123") << true;
        QTest::newRow("wrong order") << QByteArray("%36%80%") << QByteArray("8036") << false;
        QTest::newRow("overlap") << QByteArray("%ABA%ABA%") << QByteArray("ABABA") << false;
        QTest::newRow("overlap fits") << QByteArray("%ABA%BA%") << QByteArray("ABAXBA") << true;
        QTest::newRow("anchored start") << QByteArray("VA%") << QByteArray("AVA") << false;
        QTest::newRow("anchored both short") << QByteArray("A%A") << QByteArray("A") << false;
        QTest::newRow("exact") << QByteArray("ABC") << QByteArray("ABC") << true;
        QTest::newRow("exact no") << QByteArray("ABC") << QByteArray("ABCD") << false;
        QTest::newRow("underscore") << QByteArray("%A_C%") << QByteArray("XABCX") << true;
        QTest::newRow("underscore needs one") << QByteArray("%A_C%") << QByteArray("AC") << false;
        QTest::newRow("only percent") << QByteArray("%%") << QByteArray("") << true;
        QTest::newRow("empty pattern") << QByteArray("") << QByteArray("X") << false;
        QTest::newRow("empty both") << QByteArray("") << QByteArray("") << true;
        QTest::newRow("case") << QByteArray("%val%") << QByteArray("VAL") << false;
        QTest::newRow("backtrack") << QByteArray("%A_B%C") << QByteArray("AXBAYBC") << true;
    }
    void like()
    {
        QFETCH(QByteArray, padrao);
        QFETCH(QByteArray, texto);
        QFETCH(bool, casa);
        QCOMPARE(LikeFirebird(padrao).matches(texto), casa);
    }

    void sameRowsAsTheQuery()
    {
        testsupport::TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        d.open();
        comparaComAConsulta(d, 300);
    }

    void sameRowsOnAGeneratedCatalogue()
    {
        QTemporaryDir pasta;
        tools::GeneratorOptions o;
        o.outputDir = pasta.path();
        o.seed = 11;
        o.size.parts = 300;
        o.size.components = 500;
        o.size.kits = 120;
        o.size.manufacturers = 12;
        o.size.vehicles = 60;
        o.size.crossRefs = 1500;
        o.size.bulletins = 4;
        o.size.photoSize = 64;
        const auto gerado = tools::CatalogueGenerator(o).run();
        QVERIFY2(gerado.ok, qPrintable(gerado.error));
        db::Database d;
        d.setDatabaseName(pasta.filePath("TELKA.FDB"));
        d.open();
        comparaComAConsulta(d, 250);
    }

    void displayRowsAreTheQueryRows()
    {
        testsupport::TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        d.open();
        const auto indice = IndiceBusca::constroi(d);
        const QStringList textos = textosDigitados(d, 60);
        for (int idioma = 0; idioma < 3; ++idioma) {
            const QString sufixo = sufixoDe(idioma);
            const QString modelo = modeloNoIdioma(sufixo);
            for (const QString &texto : textos) {
                const QString padrao = PadraoBusca(texto);
                db::Dataset consulta(&d);
                consulta.setSelectSql(db::PreencheBusca(modelo, padrao));
                consulta.open();
                ResultadoBusca rapido(&d);
                rapido.setModelo(modelo);
                rapido.setAcertos(indice->busca(IndiceBusca::preparaPadrao(d, padrao), sufixo,
                                                db::CondicoesDoMercado(sufixo).mercado));
                rapido.open();
                QCOMPARE(rapido.fieldNames(), consulta.fieldNames());
                QCOMPARE(linhasInteiras(rapido), linhasInteiras(consulta));
            }
        }
    }

    void cacheFile()
    {
        testsupport::TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        d.open();
        const auto indice = IndiceBusca::constroi(d);
        const QString arquivo = dbs.dir() + "/IndiceBusca.dat";
        QVERIFY(indice->salva(arquivo));
        const IndiceBusca::Identidade id = IndiceBusca::identidadeDe(d);
        const auto lido = IndiceBusca::carrega(arquivo, id);
        QVERIFY(lido);
        const PadraoPreparado p = IndiceBusca::preparaPadrao(d, "%VALV%");
        QCOMPARE(lido->busca(p, {}, "ABR").size(), indice->busca(p, {}, "ABR").size());

        // A new catalogue version makes the file stale.
        IndiceBusca::Identidade outra = id;
        outra.versaoDataHora = "13/12/2026 08:00:00";
        QVERIFY(!IndiceBusca::carrega(arquivo, outra));

        // Truncated and damaged files are refused, never half-read.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QByteArray inteiro = f.readAll();
        f.resize(inteiro.size() / 2);
        f.close();
        QVERIFY(!IndiceBusca::carrega(arquivo, id));
        QByteArray danificado = inteiro;
        danificado[danificado.size() - 10] = char(danificado[danificado.size() - 10] ^ 0x5A);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(danificado);
        f.close();
        QVERIFY(!IndiceBusca::carrega(arquivo, id));
        QVERIFY(!IndiceBusca::carrega(dbs.dir() + "/nada.dat", id));
    }
};

QTEST_MAIN(tst_IndiceBusca)
#include "tst_indicebusca.moc"

// The in-memory search index against the search query it stands in for:
// same rows for every pattern, language and market; a stale or damaged
// cache is never used.

#include "search/ConsultaBusca.h"
#include "search/IndiceBusca.h"
#include "search/LikeFirebird.h"
#include "search/MapaBusca.h"
#include "search/ResultadoBusca.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Dataset.h"
#include "db/QueryTemplates.h"
#include "db/Statement.h"
#include "db/TextCodec.h"
#include "db/Transaction.h"
#include "i18n/TraducaoConsultas.h"

#include "support/TestDatabases.h"

#include "CatalogueGenerator.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

namespace {

using Linha = QPair<int, int>; // ORDEM, CHAVE

// Maps a language index to its column suffix. 0 gives the empty suffix of the base columns, 1
// gives "_ESP", and 2 or any other value gives "_ING".
QString sufixoDe(int idioma)
{
    return idioma == 0 ? QString() : idioma == 1 ? "_ESP" : "_ING";
}

// The search template as the program runs it in a language.
QString modeloNoIdioma(const QString &sufixo)
{
    // Fills the market markers with the conditions for this suffix first. Then it swaps the
    // language marker and translates the result, so the SQL matches what the program runs for that
    // language and market.
    const QString sql = db::SubstituiMarcadoresMercado(TextoConsultaBusca(), db::CondicoesDoMercado(sufixo));
    return TraduzConsulta("tBusca", SubstituiMarcadorIdioma(sql, sufixo), sufixo);
}

// Whole rows as text, for comparing results column by column.
QStringList linhasInteiras(db::AbstractDataset &ds)
{
    // Each row becomes its fields' text joined by '|'.
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r) {
        QStringList campos;
        for (int c = 0; c < ds.fieldCount(); ++c)
            campos << db::AbstractDataset::textOf(ds.valueAt(r, c));
        out << campos.join(QLatin1Char('|'));
    }
    // Sorting makes the comparison ignore row order, since the query and the window may list the
    // rows of a kind differently.
    std::sort(out.begin(), out.end());
    return out;
}

// The window's rows for a pattern (the index's hits with their display rows)
// against the search query's, whole. The query orders by kind only and
// leaves the rows of a kind in whatever order the engine's sort gives them;
// the window lists them by key.
// With segunda, the rows are read in one piece, on both attachments.
void comparaLinhasDaJanela(db::Database &d, const IndiceBusca &indice, const QString &padrao,
                           const QString &sufixo, db::Database *segunda = nullptr)
{
    // The query and the window share one template, so any difference comes from the index's hits
    // and not from the SQL.
    const QString modelo = modeloNoIdioma(sufixo);
    db::Dataset consulta(&d);
    consulta.setSelectSql(db::PreencheBusca(modelo, padrao));
    consulta.open();
    ResultadoBusca rapido(&d);
    rapido.setModelo(modelo);
    // The window gets its hits from the index rather than from running the search query. The
    // market comes from the same conditions that filled the template.
    rapido.setAcertos(
        indice.busca(IndiceBusca::preparaPadrao(d, padrao), sufixo, db::CondicoesDoMercado(sufixo).mercado));
    // With a second attachment, display rows are read through a parallel reader on it instead of
    // only through d.
    if (segunda)
        rapido.setLeitorParalelo(LeitorLinhasBusca::novo(segunda, modelo), 1);
    rapido.open();
    // Asks for every row at once, so the parallel reader fills the whole result in a single fetch.
    if (segunda)
        rapido.fetchMore(rapido.totalLinhas());
    // Column names must match before the rows are compared, otherwise equal text rows could come
    // from different columns.
    QCOMPARE(rapido.fieldNames(), consulta.fieldNames());
    QCOMPARE(linhasInteiras(rapido), linhasInteiras(consulta));
    // The window must also be ordered by (ORDEM, CHAVE). The check uses <= rather than <, because
    // one key can give two rows of the same kind, such as a part found both by name and by term.
    const int ordem = rapido.fieldIndex("ORDEM"), chave = rapido.fieldIndex("CHAVE");
    for (int r = 1; r < rapido.recordCount(); ++r) {
        const Linha antes{rapido.valueAt(r - 1, ordem).toInt(), rapido.valueAt(r - 1, chave).toInt()};
        const Linha depois{rapido.valueAt(r, ordem).toInt(), rapido.valueAt(r, chave).toInt()};
        QVERIFY2(antes <= depois, qPrintable(QStringLiteral("pattern «%1» row %2").arg(padrao).arg(r)));
    }
}

// The rows of the search query itself.
QList<Linha> pelaConsulta(db::Database &d, const QString &padrao, const QString &sufixo)
{
    // Runs the filled template directly, with no index involved, as the reference answer.
    const QString sql = db::PreencheBusca(modeloNoIdioma(sufixo), padrao);
    db::Statement s(&d, d.defaultTransaction());
    s.prepare(sql);
    s.open();
    QList<Linha> out;
    QVariantList row;
    // Reads the template's columns by position: ORDEM is the sixth and CHAVE the fifth. A change
    // in the template's column order would break this.
    const int ordem = 5, chave = 4;
    // Fetches until the statement reports no more rows, keeping duplicates so that repeated hits
    // are compared too.
    while (s.fetch(row))
        out << Linha{row.value(ordem).toInt(), row.value(chave).toInt()};
    return out;
}

QList<Linha> peloIndice(const IndiceBusca &ind, db::Database &d, const QString &padrao, const QString &sufixo)
{
    // The pattern is prepared once against the database and then searched in the index under this
    // language and its market.
    const PadraoPreparado p = IndiceBusca::preparaPadrao(d, padrao);
    QList<Linha> out;
    // Hits come back in the index's own order. Callers rely on that order already being sorted by
    // (ORDEM, CHAVE).
    for (const AcertoBusca &a : ind.busca(p, sufixo, db::CondicoesDoMercado(sufixo).mercado))
        out << Linha{a.ordem(), a.chave};
    return out;
}

// Typed texts: pieces of the catalogue's own texts and a few hard cases.
QStringList textosDigitados(db::Database &d, int quantos)
{
    // Collects every non-blank text of the searchable columns as material for random pieces.
    QStringList fontes;
    db::Statement s(&d, d.defaultTransaction());
    // The five branches of the union line up on six columns. Tables with fewer texts pad the rest
    // with NULL, and the fetch loop skips those.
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
            // Blank and whitespace-only values are dropped, so every source has at least one
            // non-space character and a non-zero size for the draws below.
            if (!v.isNull() && !v.toString().trimmed().isEmpty())
                fontes << v.toString();
        }
    }
    // The fixed cases come first and are always returned, even when quantos is smaller than their
    // count.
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
    // A fixed seed makes the same pieces come out on every run, so a failing pattern can be
    // reproduced.
    QRandomGenerator rng(20261212);
    // Stops at quantos texts, or at once when the catalogue gave no sources.
    while (out.size() < quantos && !fontes.isEmpty()) {
        const QString f = fontes[rng.bounded(int(fontes.size()))];
        const int inicio = rng.bounded(int(f.size()));
        // bounded(n) returns 0..n-1, so the piece is 1 to 8 characters long and never runs past
        // the end. For example, size 10 and start 7 leave 3 characters, so bounded(3) plus 1 gives
        // a length of 1 to 3.
        const int tamanho = 1 + rng.bounded(std::min<int>(8, int(f.size()) - inicio));
        QString t = f.mid(inicio, tamanho);
        // Four outcomes: 0 lower-cases the piece, 1 doubles its spaces, and 2 or 3 leave it as
        // found, so half the pieces keep the catalogue's own spelling.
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
// finds, kinds in order, rows of a kind by key.
void comparaComAConsulta(db::Database &d, int quantos)
{
    // Builds the index from the catalogue. On the stock catalogue it must have been prepared by
    // the byte map and not by the database.
    const auto indice = IndiceBusca::constroi(d);
    QVERIFY(indice);
    QVERIFY(indice->preparadoPeloMapa());
    const QStringList textos = textosDigitados(d, quantos);
    int comparados = 0, comLinhas = 0;
    // Every text runs in all three languages, so each language's columns and market conditions are
    // checked.
    for (int idioma = 0; idioma < 3; ++idioma) {
        const QString sufixo = sufixoDe(idioma);
        for (const QString &texto : textos) {
            const QString padrao = PadraoBusca(texto);
            QList<Linha> esperado = pelaConsulta(d, padrao, sufixo);
            const QList<Linha> obtido = peloIndice(*indice, d, padrao, sufixo);
            // The index must give its hits already sorted. The query's rows are sorted only for
            // the comparison, because the query orders by kind alone.
            QVERIFY(std::is_sorted(obtido.begin(), obtido.end()));
            std::sort(esperado.begin(), esperado.end());
            // The lists are compared whole, counts of repeated rows included. The failure shows
            // the pattern, the language and both counts.
            if (esperado != obtido)
                QFAIL(qPrintable(QStringLiteral("pattern «%1» language «%2»: %3 rows expected, %4 found")
                                     .arg(padrao, sufixo)
                                     .arg(esperado.size())
                                     .arg(obtido.size())));
            ++comparados;
            // Counts the searches with at least one row, so the test cannot pass on patterns that
            // find nothing.
            comLinhas += esperado.isEmpty() ? 0 : 1;
        }
    }
    qInfo() << comparados << "searches compared," << comLinhas << "with rows";
    // More than a quarter of the comparisons must have rows. For example, 300 texts in three
    // languages give 900 comparisons and need more than 225 with rows.
    QVERIFY(comLinhas > comparados / 4);
}

// Every letter of Windows-1252 with a mark, in both cases, and the
// characters outside Latin-1 the catalogue's texts hold.
const QString kAcentuadas =
    QString::fromUtf8("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿŠšŽžŒœŸ");
// Characters outside Latin-1 that the comment above says occur in catalogue texts. They go through
// the same acceptance check as the marked letters.
const QString kForaDoLatin1 = QString::fromUtf8("€–—‘’“”…•™");

// The characters the engine takes into a text: the connection's character
// set leaves some letters of Windows-1252 undefined, and those can be in no
// catalogue text.
QString aceitas(db::Database &d, const QString &letras)
{
    // Keeps only the characters the engine can cast through the connection's character set. Each
    // refused one throws and is left out.
    QString out;
    db::Statement s(&d, d.defaultTransaction());
    // Prepared once and reopened for each character; only whether the cast throws matters.
    s.prepare("SELECT CAST(:P AS VARCHAR(10)) FROM RDB$DATABASE");
    for (const QChar c : letras) {
        try {
            s.setParam("P", QString(c));
            s.open();
            s.close();
            out += c;
        } catch (const db::DatabaseError &) {
            // After a failure the statement may or may not be open. Closing it only when open
            // leaves it ready for the next character.
            if (s.isOpen())
                s.close();
        }
    }
    return out;
}

// Puts the hard texts into a copy of the catalogue: names, numbers, terms,
// vehicles and manufacturers, in the three description languages.
void gravaTextosDificeis(db::Database &d)
{
    // The texts written below use only accepted characters, so the updates cannot fail on a letter
    // the connection refuses.
    const QString letras = aceitas(d, kAcentuadas);
    const QString foraDoLatin1 = aceitas(d, kForaDoLatin1);
    // Logs the refused characters by removing every accepted one, escaped inside a character
    // class, from the full list.
    qInfo() << "letters the engine refuses:"
            << QString(kAcentuadas + kForaDoLatin1)
                   .remove(QRegularExpression("[" + QRegularExpression::escape(letras + foraDoLatin1) + "]"));
    // The accepted marked letters are split into two halves. Each half goes after a word in a
    // different case, so both upper- and lower-case neighbours occur.
    const QStringList textos{
        QString::fromUtf8("VÁLVULA ") + letras.left(letras.size() / 2),
        QString::fromUtf8("válvula ") + letras.mid(letras.size() / 2),
        QString::fromUtf8("TUBO 12€ – 3’4 O'NEIL ") + foraDoLatin1,
        QString::fromUtf8("Ação ÇÃO ação e Pão ÆON æon ØRE øre ß"),
    };
    // Binds the values as P1, P2 and so on in order, so a placeholder may repeat a value, as :P1
    // and :P2 do in the part update.
    const auto executa = [&d](const QString &sql, const QVariantList &valores) {
        db::Statement s(&d, d.defaultTransaction());
        s.prepare(sql);
        for (int i = 0; i < valores.size(); ++i)
            s.setParam(QStringLiteral("P%1").arg(i + 1), valores[i]);
        s.execute();
    };
    // Text i goes to the two parts at offset i*2 by key, and to the i-th repair, vehicle,
    // manufacturer and cross reference, so no row gets two texts.
    for (int i = 0; i < textos.size(); ++i) {
        const QString &t = textos[i];
        const QString n = QString::number(i);
        // The part's columns get the text as given, lower-cased and upper-cased, which puts every
        // case form into the three description languages.
        executa(
            "UPDATE PECA SET DESCRICAO = :P1, DESCRICAO_ESP = :P2, DESCRICAO_ING = :P3, SIMILARIDADE = :P1, "
            "TERMO_MECANICO = :P2 WHERE CHAVE IN (SELECT FIRST 2 SKIP " +
                QString::number(i * 2) + " CHAVE FROM PECA ORDER BY CHAVE)",
            {t, t.toLower(), t.toUpper()});
        executa("UPDATE REPARO SET DESCRICAO = :P1, DESCRICAO_ING = :P2 WHERE CHAVE = (SELECT FIRST 1 SKIP " +
                    n + " CHAVE FROM REPARO ORDER BY CHAVE)",
                {t, t.toLower()});
        // Vehicles get at most the first 60 characters of the text.
        executa("UPDATE VEICULO SET DESCRICAO = :P1 WHERE CHAVE = (SELECT FIRST 1 SKIP " + n +
                    " CHAVE FROM VEICULO ORDER BY CHAVE)",
                {t.left(60)});
        // Manufacturers get at most 40 characters plus the text's index, so the four names stay
        // distinct.
        executa("UPDATE FABRICANTE SET DESCRICAO = :P1 WHERE CHAVE = (SELECT FIRST 1 SKIP " + n +
                    " CHAVE FROM FABRICANTE ORDER BY CHAVE)",
                {t.left(40) + n});
        // The cross-reference number is 12 characters from position 5 plus the index. The ranges
        // cut into the accented letters and the characters outside Latin-1.
        executa("UPDATE REFERENCIA_CRUZADA SET NUMERO_FABRICANTE = :P1 WHERE CHAVE = (SELECT FIRST 1 SKIP " +
                    n + " CHAVE FROM REFERENCIA_CRUZADA ORDER BY CHAVE)",
                {t.mid(5, 12) + n});
    }
    // Commits the updates before the indices are built and the query runs.
    d.defaultTransaction()->commit();
}

// Typed texts for the hard cases: each marked letter alone, pieces around
// the characters outside Latin-1, apostrophes.
QStringList padroesDificeis()
{
    // Each marked letter and each character outside Latin-1 alone, then pieces that cross the
    // written texts' hard spots.
    QStringList out;
    for (const QChar c : kAcentuadas + kForaDoLatin1)
        out << QString(c);
    out << QString::fromUtf8("12€") << QString::fromUtf8("€ –") << QString::fromUtf8("3’4") << "O'NEIL"
        << "o'neil" << QString::fromUtf8("ação") << QString::fromUtf8("AÇÃO") << "acao"
        << QString::fromUtf8("œuvre") << QString::fromUtf8("ŸVES") << QString::fromUtf8("ÿ")
        << QString::fromUtf8("válvula àá") << QString::fromUtf8("VALVULA ÀÁ");
    return out;
}

// The index's rows against the query's for these texts in every language.
void comparaTextos(db::Database &d, const QList<const IndiceBusca *> &indices, const QStringList &textos)
{
    int comLinhas = 0;
    for (int idioma = 0; idioma < 3; ++idioma) {
        const QString sufixo = sufixoDe(idioma);
        for (const QString &texto : textos) {
            const QString padrao = PadraoBusca(texto);
            QList<Linha> esperado;
            // A pattern holding a letter the connection refuses makes the query throw. That case
            // is handled apart instead of failing the test.
            try {
                esperado = pelaConsulta(d, padrao, sufixo);
            } catch (const db::DatabaseError &) {
                // A letter the engine refuses: the index path refuses it too.
                d.defaultTransaction()->rollback();
                // The index must refuse the same pattern when preparing it, and not search with a
                // different text.
                QVERIFY_THROWS_EXCEPTION(db::DatabaseError, IndiceBusca::preparaPadrao(d, padrao));
                d.defaultTransaction()->rollback();
                continue;
            }
            std::sort(esperado.begin(), esperado.end());
            // Every index given, the map-prepared one and the database-prepared one alike, must
            // give the query's rows exactly.
            for (const IndiceBusca *indice : indices) {
                if (esperado != peloIndice(*indice, d, padrao, sufixo))
                    QFAIL(qPrintable(QStringLiteral("pattern «%1» language «%2»: %3 rows expected, %4 found")
                                         .arg(padrao, sufixo)
                                         .arg(esperado.size())
                                         .arg(peloIndice(*indice, d, padrao, sufixo).size())));
            }
            // The display rows are checked only through the first index, since the indices have
            // just been shown to give the same hits.
            comparaLinhasDaJanela(d, *indices.first(), padrao, sufixo);
            // A failed check inside a helper returns only from that helper, so the loop stops here
            // to report the first failure and not a cascade.
            if (QTest::currentTestFailed())
                return;
            comLinhas += esperado.isEmpty() ? 0 : 1;
        }
    }
    // At least one of the hard texts must find rows in some language.
    QVERIFY(comLinhas > 0);
}

// A file whose body was changed and summed again, as a crafted file would be.
QByteArray somaDeNovo(QByteArray arquivo)
{
    // The last 32 bytes are the sum. They are replaced by a BLAKE2b-256 over the changed body,
    // which is also 32 bytes, so the loader gets past the sum check and must judge the shape
    // itself.
    arquivo.chop(32);
    return arquivo + QCryptographicHash::hash(arquivo, QCryptographicHash::Blake2b_256);
}

// Offset of the first table's row count: after magic, format, three texts
// and the version number.
qsizetype inicioDasTabelas(const QByteArray &a)
{
    // Starts past 8 bytes of magic and format. Each text is a 4-byte little-endian length followed
    // by that many bytes.
    qsizetype p = 8;
    for (int i = 0; i < 3; ++i)
        p += 4 + qFromLittleEndian<quint32>(a.constData() + p);
    // Skips the 8-byte version number. For example, text lengths 5, 0 and 10 give p = 8 + 9 + 4 +
    // 14 = 35, and the function returns 43.
    return p + 8;
}

} // namespace

class tst_IndiceBusca : public QObject
{
    Q_OBJECT
private slots:
    // Sets up the test engine once, before any slot opens a database.
    void initTestCase() { testsupport::initTestEngine(); }

    void like_data()
    {
        // Each row gives a byte pattern, a byte text and whether the LIKE matcher must find a
        // match.
        QTest::addColumn<QByteArray>("padrao");
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("casa");
        QTest::newRow("contains") << QByteArray("%VAL%") << QByteArray("A VALVULA") << true;
        QTest::newRow("ordered pieces") << QByteArray("%80%36%") << QByteArray("8036123") << true;
        QTest::newRow("wrong order") << QByteArray("%36%80%") << QByteArray("8036") << false;
        // Pieces may not share characters: in ABABA the second ABA would need the middle A of the
        // first.
        QTest::newRow("overlap") << QByteArray("%ABA%ABA%") << QByteArray("ABABA") << false;
        QTest::newRow("overlap fits") << QByteArray("%ABA%BA%") << QByteArray("ABAXBA") << true;
        QTest::newRow("anchored start") << QByteArray("VA%") << QByteArray("AVA") << false;
        // A pattern that starts and ends with A needs two A's. A single character cannot serve as
        // both ends.
        QTest::newRow("anchored both short") << QByteArray("A%A") << QByteArray("A") << false;
        QTest::newRow("exact") << QByteArray("ABC") << QByteArray("ABC") << true;
        QTest::newRow("exact no") << QByteArray("ABC") << QByteArray("ABCD") << false;
        QTest::newRow("underscore") << QByteArray("%A_C%") << QByteArray("XABCX") << true;
        QTest::newRow("underscore needs one") << QByteArray("%A_C%") << QByteArray("AC") << false;
        // "%" matches zero characters, so "%%" matches the empty text. An empty pattern matches
        // only the empty text.
        QTest::newRow("only percent") << QByteArray("%%") << QByteArray("") << true;
        QTest::newRow("empty pattern") << QByteArray("") << QByteArray("X") << false;
        QTest::newRow("empty both") << QByteArray("") << QByteArray("") << true;
        // Matching is case-sensitive, so lower-case pattern letters do not match upper-case text.
        QTest::newRow("case") << QByteArray("%val%") << QByteArray("VAL") << false;
        // The pattern must end exactly at C. A_B first matches AXB, and the rest of the text must
        // then end in C.
        QTest::newRow("backtrack") << QByteArray("%A_B%C") << QByteArray("AXBAYBC") << true;
    }
    void like()
    {
        QFETCH(QByteArray, padrao);
        QFETCH(QByteArray, texto);
        QFETCH(bool, casa);
        // Runs the matcher directly on bytes, with no database.
        QCOMPARE(LikeFirebird(padrao).matches(texto), casa);
    }

    void sameRowsAsTheQuery()
    {
        // The test databases give a fresh copy of the stock catalogue for this slot.
        testsupport::TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        d.open();
        // 300 typed texts in three languages against the stock catalogue.
        comparaComAConsulta(d, 300);
    }

    void sameRowsOnAGeneratedCatalogue()
    {
        // The generated catalogue lives in a temporary folder that is removed when the slot ends.
        QTemporaryDir pasta;
        tools::GeneratorOptions o;
        o.outputDir = pasta.path();
        // A fixed seed and sizes make the same catalogue on every run.
        o.seed = 11;
        o.size.parts = 300;
        o.size.components = 500;
        o.size.kits = 120;
        o.size.manufacturers = 12;
        o.size.vehicles = 60;
        o.size.crossRefs = 1500;
        o.size.bulletins = 4;
        o.size.photoSize = 64;
        // The generator must succeed; its error text is shown otherwise.
        const auto gerado = tools::CatalogueGenerator(o).run();
        QVERIFY2(gerado.ok, qPrintable(gerado.error));
        db::Database d;
        d.setDatabaseName(pasta.filePath("TELKA.FDB"));
        d.open();
        comparaComAConsulta(d, 250);
        // A failed check inside comparaComAConsulta returns only from it, so the slot stops here
        // before the parallel-read checks.
        if (QTest::currentTestFailed())
            return;
        // Texts with hundreds of rows, whose keys are read as ranges, on one
        // attachment and on two: the display rows are still the query's.
        const auto indice = IndiceBusca::constroi(d);
        // A second attachment to the same file, used by the parallel reader.
        db::Database segunda;
        segunda.setDatabaseName(d.databaseName());
        segunda.open();
        for (int idioma = 0; idioma < 3; ++idioma) {
            // Short texts match many rows, so the rows are read as key ranges rather than one by
            // one.
            for (const char *texto : {"a", "e", "1", "o 1"}) {
                // nullptr reads the rows on d alone, and segunda adds the parallel reader, so both
                // paths must match the query.
                for (db::Database *outra : {static_cast<db::Database *>(nullptr), &segunda}) {
                    comparaLinhasDaJanela(d, *indice, PadraoBusca(texto), sufixoDe(idioma), outra);
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        }
    }

    void displayRowsAreTheQueryRows()
    {
        // Only the display rows are checked here, over 60 typed texts in each language.
        testsupport::TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        d.open();
        const auto indice = IndiceBusca::constroi(d);
        const QStringList textos = textosDigitados(d, 60);
        for (int idioma = 0; idioma < 3; ++idioma) {
            for (const QString &texto : textos) {
                comparaLinhasDaJanela(d, *indice, PadraoBusca(texto), sufixoDe(idioma));
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // A part found by name and by its term gives two rows of one kind and
    // key, ordered by their texts: here the term's row sorts first (" ("
    // before " [n kits]"), and the pair straddles the first read of rows.
    void parNaFronteiraDaLeitura()
    {
        // Picks an active part with at least one active repair, so its name row carries the kit
        // suffix from the comment above.
        testsupport::TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        d.open();
        db::Dataset comReparo(&d);
        comReparo.setSelectSql(
            "SELECT FIRST 1 PE.CHAVE FROM PECA PE WHERE PE.PECA = 'SIM' AND PE.ATIVO = 'SIM' "
            "AND EXISTS (SELECT 1 FROM PECAS_REPAROS PR JOIN REPARO RE ON RE.CHAVE = "
            "PR.CHAVE_REPARO AND RE.ATIVO = 'SIM' WHERE PR.CHAVE_PECA = PE.CHAVE)");
        comReparo.open();
        QVERIFY(!comReparo.isEmpty());
        const int chave = comReparo.valueAt(0, 0).toInt();
        comReparo.close();
        db::Statement termo(&d, d.defaultTransaction());
        // Copying the description into the term makes the part found by term too, with the same
        // text before the suffixes.
        termo.prepare("UPDATE PECA SET TERMO_MECANICO = DESCRICAO WHERE CHAVE = :C");
        termo.setParam("C", chave);
        termo.execute();
        // Committed so that the display rows read below see the term.
        d.defaultTransaction()->commit();

        db::Dataset veiculo(&d);
        veiculo.setSelectSql("SELECT FIRST 1 CHAVE FROM VEICULO");
        veiculo.open();
        // 63 hits of one vehicle come ahead of the pair, so the pair sits at positions 63 and 64
        // of the 65 rows.
        QVector<AcertoBusca> acertos(63, AcertoBusca{AcertoBusca::Veiculos, veiculo.valueAt(0, 0).toInt()});
        // The name hit is given before the term hit on purpose. The result must still put the term
        // row first.
        acertos << AcertoBusca{AcertoBusca::Pecas, chave} << AcertoBusca{AcertoBusca::PecasTermo, chave};
        ResultadoBusca rapido(&d);
        rapido.setModelo(modeloNoIdioma({}));
        rapido.setAcertos(acertos);
        rapido.open();
        // Every hit gives one row, repeated vehicle hits included.
        QCOMPARE(rapido.recordCount(), 65);
        const QString termoPrimeiro = rapido.valueAt(63, rapido.fieldIndex("TEXTO")).toString();
        const QString nomeDepois = rapido.valueAt(64, rapido.fieldIndex("TEXTO")).toString();
        // The term row ends in ")" and the name row in "]", which proves the rows were ordered by
        // text.
        QVERIFY2(termoPrimeiro.endsWith(')'), qPrintable(termoPrimeiro));
        QVERIFY2(nomeDepois.endsWith(']'), qPrintable(nomeDepois));
        // The hits themselves were reordered to follow the rows, so position 63 now holds the term
        // hit.
        QCOMPARE(rapido.acertos().at(63).ramo, AcertoBusca::PecasTermo);
    }

    // Numbers typed as printed, without their punctuation or with other
    // leading zeros find the product whose reduced number is the same, under
    // the branches' active and market conditions; a mere prefix does not.
    void melhores_data()
    {
        // An empty expected string means no best match may be returned at all.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("sufixo");
        QTest::addColumn<QString>("esperado"); // ORDEM:CHAVE of each best match

        // The same number written four ways: printed, with another leading zero, without blanks,
        // and among other texts below.
        QTest::newRow("printed part") << "461 318 001 0"
                                      << ""
                                      << "1:1";
        QTest::newRow("leading zero") << "0461 318 0010"
                                      << ""
                                      << "1:1";
        QTest::newRow("part without blanks") << "4613180010"
                                             << ""
                                             << "1:1";
        QTest::newRow("kit with a dash") << "ii-15770"
                                         << ""
                                         << "2:1";
        QTest::newRow("component") << "897 203 001 0"
                                   << ""
                                   << "3:4";
        QTest::newRow("OE with dots typed without") << "A0014305510"
                                                    << ""
                                                    << "4:1";
        QTest::newRow("OE of a kit") << "81 52301 6074"
                                     << ""
                                     << "4:2";
        // A prefix of a product number, or the number plus a digit, gives no best match, since the
        // reduced forms must be equal.
        QTest::newRow("prefix of a number") << "897203001"
                                            << ""
                                            << "";
        QTest::newRow("number plus a digit") << "46131800100"
                                             << ""
                                             << "";
        QTest::newRow("inactive part") << "440 000 001 0"
                                       << ""
                                       << "";
        QTest::newRow("OE of an inactive part") << "X99OLD"
                                                << ""
                                                << "";
        // The same number is found or not depending on the language's market: the ALA part only
        // with _ESP, the ABR part not with _ESP, and both with _ING.
        QTest::newRow("ALA part in Portuguese") << "9253010030"
                                                << ""
                                                << "";
        QTest::newRow("ALA part in Spanish") << "9253010030"
                                             << "_ESP"
                                             << "1:3";
        QTest::newRow("ABR part in Spanish") << "4721950030"
                                             << "_ESP"
                                             << "";
        QTest::newRow("both markets in English") << "4721950030"
                                                 << "_ING"
                                                 << "1:2";
        QTest::newRow("OE of an ABR part in Spanish") << "500 3310"
                                                      << "_ESP"
                                                      << "";
        QTest::newRow("OE of an ABR part in Portuguese") << "500 3310"
                                                         << ""
                                                         << "4:4";
        // Reduces to fewer than four characters, and such a number gives no best match.
        QTest::newRow("fewer than four characters") << "0 0 1-5"
                                                    << ""
                                                    << "";
        // A word is not a product number and gives no best match.
        QTest::newRow("words") << "valvula"
                               << ""
                               << "";
    }

    void melhores()
    {
        QFETCH(QString, texto);
        QFETCH(QString, sufixo);
        QFETCH(QString, esperado);
        testsupport::TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        d.open();
        const auto indice = IndiceBusca::constroi(d);
        QStringList achados;
        // The typed text goes through PadraoBusca and preparation, as in the program, before
        // looking for best matches.
        const PadraoPreparado p = IndiceBusca::preparaPadrao(d, PadraoBusca(texto));
        // Only the market of the suffix's conditions is passed, because best matches depend on the
        // market and not on the description language.
        for (const AcertoBusca &a : indice->melhores(p, db::CondicoesDoMercado(sufixo).mercado))
            achados << QStringLiteral("%1:%2").arg(a.ordem()).arg(a.chave);
        QCOMPARE(achados.join(QLatin1Char(' ')), esperado);
        // The cache file gives the same best matches.
        const QString arquivo = dbs.dir() + "/melhores.dat";
        // Saves the index and loads it back under the same catalogue identity.
        QVERIFY(indice->salva(arquivo));
        const auto lido = IndiceBusca::carrega(arquivo, IndiceBusca::identidadeDe(d));
        QVERIFY(lido);
        // The loaded index only has to give as many best matches as the built one.
        QCOMPARE(lido->melhores(p, db::CondicoesDoMercado(sufixo).mercado).size(), achados.size());
    }

    void reduzido_data()
    {
        QTest::addColumn<QByteArray>("numero");
        QTest::addColumn<QByteArray>("reduzido");
        // Blanks, dots, dashes and slashes are dropped, and zeros only at the start. "01 512 861
        // 36" becomes "151286136", and a number of zeros alone becomes empty.
        QTest::newRow("printed") << QByteArray("01 512 861 36") << QByteArray("151286136");
        QTest::newRow("dots and dashes") << QByteArray("A.001.430-55/10") << QByteArray("A0014305510");
        QTest::newRow("only zeros") << QByteArray("0 000") << QByteArray();
        // Pattern marks are dropped like other punctuation.
        QTest::newRow("pattern marks") << QByteArray("%80%36%") << QByteArray("8036");
        // A byte above ASCII is kept as it is, while ASCII letters are upper-cased.
        QTest::newRow("accented letter kept") << QByteArray("\xC7-01")
                                              << QByteArray("\xC7"
                                                            "01");
        QTest::newRow("lower-case ASCII") << QByteArray("ab-1") << QByteArray("AB1");
    }
    void reduzido()
    {
        QFETCH(QByteArray, numero);
        QFETCH(QByteArray, reduzido);
        // The reduction works on bytes, with no database.
        QCOMPARE(NumeroReduzido(numero), reduzido);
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
        // The identity ties a cache file to this catalogue. Only a file saved under an equal
        // identity loads.
        const IndiceBusca::Identidade id = IndiceBusca::identidadeDe(d);
        const auto lido = IndiceBusca::carrega(arquivo, id);
        QVERIFY(lido);
        const PadraoPreparado p = IndiceBusca::preparaPadrao(d, "%VALV%");
        // The loaded index and the built one give as many hits for the same pattern, language and
        // market.
        QCOMPARE(lido->busca(p, {}, "ABR").size(), indice->busca(p, {}, "ABR").size());

        // A new catalogue version makes the file stale.
        IndiceBusca::Identidade outra = id;
        // Any other version stamp in the identity makes the file refused.
        outra.versaoDataHora = "13/12/2026 08:00:00";
        QVERIFY(!IndiceBusca::carrega(arquivo, outra));

        // Truncated and damaged files are refused, never half-read.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QByteArray inteiro = f.readAll();
        // Cutting the file to half its size must make the load fail.
        f.resize(inteiro.size() / 2);
        f.close();
        QVERIFY(!IndiceBusca::carrega(arquivo, id));
        QByteArray danificado = inteiro;
        // The tenth byte from the end lies inside the trailing 32-byte sum. Flipping its bits
        // makes the sum disagree with the body.
        danificado[danificado.size() - 10] = char(danificado[danificado.size() - 10] ^ 0x5A);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(danificado);
        f.close();
        QVERIFY(!IndiceBusca::carrega(arquivo, id));
        // A file that does not exist is refused too.
        QVERIFY(!IndiceBusca::carrega(dbs.dir() + "/nada.dat", id));
    }

    // The hardest texts of a catalogue, prepared by the byte map and by the
    // database row by row: the same rows as the query in every language.
    void textosDificeis()
    {
        testsupport::TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        d.open();
        // The hard texts are written before either index is built, so both see them.
        gravaTextosDificeis(d);
        const auto peloMapa = IndiceBusca::constroi(d);
        QVERIFY(peloMapa && peloMapa->preparadoPeloMapa());
        // Forces preparation by the database, so the map and the database are checked against each
        // other on the same texts.
        const auto peloBanco = IndiceBusca::constroi(d, nullptr, IndiceBusca::Preparo::PeloBanco);
        QVERIFY(peloBanco && !peloBanco->preparadoPeloMapa());
        comparaTextos(d, {peloMapa.get(), peloBanco.get()}, padroesDificeis());
    }

    // The engine cannot upper-case "ƒ" in the catalogue's character set, so
    // the search query fails on any catalogue text holding it. The index
    // keeps the letter as it is and still answers.
    void letraQueOMotorRecusa()
    {
        testsupport::TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        d.open();
        {
            db::Statement s(&d, d.defaultTransaction());
            // Puts the letter into the lowest-keyed active part's description, next to a word that
            // occurs in no other text.
            s.prepare("UPDATE PECA SET DESCRICAO = :P WHERE CHAVE = (SELECT MIN(CHAVE) FROM PECA WHERE PECA "
                      "= 'SIM' "
                      "AND ATIVO = 'SIM')");
            s.setParam("P", QString::fromUtf8("VALVULA ƒ ZETAQ"));
            s.execute();
            d.defaultTransaction()->commit();
        }
        // The query fails on this catalogue text. The rollback after it leaves the transaction
        // usable for building the index.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, pelaConsulta(d, "%ZETAQ%", {}));
        d.defaultTransaction()->rollback();
        const auto indice = IndiceBusca::constroi(d);
        QVERIFY(indice && indice->preparadoPeloMapa());
        // Even typed in lower case, the prepared pattern finds exactly the one changed part.
        QCOMPARE(peloIndice(*indice, d, "%zetaq%", {}).size(), 1);
    }

    void procedimentoPorCaractere_data()
    {
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<bool>("porCaractere");
        // A procedure body frame around the statements each row tests.
        const QString inicio =
            "BEGIN\n  PS_TEXTO = TEXTO; /* comment */\n  IF (PS_TEXTO IS NOT NULL) THEN\n  BEGIN\n";
        const QString fim = "  END\n  SUSPEND;\nEND";
        // Comments and a doubled quote inside a literal still count as replacements of single
        // characters.
        QTest::newRow("single letters")
            << inicio + QString::fromUtf8("PS_TEXTO = REPLACE(PS_TEXTO, 'Á', 'A');\n") +
                   "PS_TEXTO = REPLACE(PS_TEXTO, '''', 'x'); -- quote\n" + fim
            << true;
        // One character replaced by two letters is still per character.
        QTest::newRow("expanding") << inicio +
                                          QString::fromUtf8("PS_TEXTO = REPLACE(PS_TEXTO, 'Æ', 'AE');\n") +
                                          fim
                                   << true;
        // Replacing a pair of letters, or running any other statement, is not per character.
        QTest::newRow("two letters") << inicio +
                                            QString::fromUtf8("PS_TEXTO = REPLACE(PS_TEXTO, 'AE', 'Æ');\n") +
                                            fim
                                     << false;
        QTest::newRow("other statement") << inicio + "PS_TEXTO = UPPER(PS_TEXTO);\n" + fim << false;
        // A body missing the inner END is refused.
        QTest::newRow("unbalanced") << inicio + "PS_TEXTO = REPLACE(PS_TEXTO, 'A', 'B');\nSUSPEND;\nEND"
                                    << false;
        // A REPLACE that reads TEXTO instead of PS_TEXTO is refused, because it would drop the
        // earlier replacements.
        QTest::newRow("other variable") << inicio + "PS_TEXTO = REPLACE(TEXTO, 'A', 'B');\n" + fim << false;
        // An empty source is not per character.
        QTest::newRow("empty") << QString() << false;
    }
    void procedimentoPorCaractere()
    {
        QFETCH(QString, fonte);
        QFETCH(bool, porCaractere);
        QCOMPARE(MapaBusca::procedimentoPorCaractere(fonte), porCaractere);
    }

    // A catalogue whose accent procedure replaces letter pairs has no byte
    // map: its texts are prepared by the database, rows still the query's.
    void procedimentoSemMapa()
    {
        testsupport::TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        d.open();
        {
            db::Statement s(&d, d.defaultTransaction());
            // The new body replaces the pair "VA" before the accent, so the catalogue can have no
            // byte map.
            s.prepare(QString::fromUtf8(
                "ALTER PROCEDURE REMOVE_ACENTOS_MODRI (TEXTO VARCHAR(3000)) RETURNS (PS_TEXTO VARCHAR(3000)) "
                "AS "
                "BEGIN PS_TEXTO = REPLACE(REPLACE(TEXTO, 'VA', 'W'), 'Á', 'A'); SUSPEND; END"));
            s.execute();
            d.defaultTransaction()->commit();
        }
        // Deriving the map must fail on this procedure, and the index must then be prepared by the
        // database.
        QVERIFY(!MapaBusca::deriva(d));
        const auto indice = IndiceBusca::constroi(d);
        QVERIFY(indice && !indice->preparadoPeloMapa());
        // "valvula", "wlvula" and "va" test the pair replacement and the accented letter against
        // the query.
        comparaTextos(d, {indice.get()}, {"valvula", "wlvula", "W", "a", "va"});
    }

    // Files with a valid sum but a shape the index does not have are
    // refused whole; random changes summed again never crash the loader.
    void arquivoForjado()
    {
        testsupport::TestDatabases dbs;
        db::Database d;
        d.setDatabaseName(dbs.telka());
        d.open();
        const QString arquivo = dbs.dir() + "/IndiceBusca.dat";
        // The file is saved once. Each case below edits a copy in memory and loads it through a
        // buffer.
        QVERIFY(IndiceBusca::constroi(d)->salva(arquivo));
        const IndiceBusca::Identidade id = IndiceBusca::identidadeDe(d);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray valido = f.readAll();
        const auto carrega = [&id](const QByteArray &conteudo) {
            QBuffer b;
            b.setData(conteudo);
            b.open(QIODevice::ReadOnly);
            // Loads from any device, so the edited bytes never need to be written to disk.
            return IndiceBusca::carregaDe(b, id);
        };
        QVERIFY(carrega(valido));
        const qsizetype tabelas = inicioDasTabelas(valido);
        // Writes a 32-bit little-endian value at pos in a copy of the file, then sums it again.
        const auto com = [&](qsizetype pos, quint32 valor) {
            QByteArray a = valido;
            qToLittleEndian(valor, a.data() + pos);
            return somaDeNovo(a);
        };
        // The first table's row count is at the table offset, and its column count follows 4 bytes
        // later.
        const quint32 linhas = qFromLittleEndian<quint32>(valido.constData() + tabelas);
        // Writing 6 columns must still load, which shows that 6 is the column count the file holds
        // and that rewriting alone is accepted.
        QVERIFY(carrega(com(tabelas + 4, 6)));
        QVERIFY(!carrega(com(tabelas + 4, 5))); // fewer columns
        QVERIFY(!carrega(com(tabelas + 4, 7))); // more columns
        QVERIFY(!carrega(com(tabelas + 4, 0)));
        // A row count one short, or one far beyond the data, is refused.
        QVERIFY(!carrega(com(tabelas, linhas - 1)));
        QVERIFY(!carrega(com(tabelas, 0x7fffffff)));
        // Skips both counts and linhas 32-bit values to reach the word after them. For example,
        // 1000 rows give tabelas + 4008.
        QVERIFY(!carrega(com(tabelas + 8 + 4 * qsizetype(linhas), 0x40000000))); // unknown flag
        // Half the file with a valid sum is refused by its shape.
        QVERIFY(!carrega(somaDeNovo(valido.left(valido.size() / 2))));
        // One byte after the sum makes the last 32 bytes no longer the sum of what comes before
        // them.
        QVERIFY(!carrega(valido + "x"));
        QRandomGenerator rng(14);
        const PadraoPreparado a = IndiceBusca::preparaPadrao(d, "%A%");
        const PadraoPreparado numero = IndiceBusca::preparaPadrao(d, "%4613180010%");
        // 300 trials, each changing 1 to 4 bytes of the body. The fixed seed repeats the same
        // changes on every run.
        for (int i = 0; i < 300; ++i) {
            QByteArray mudado = valido;
            const int mudancas = 1 + rng.bounded(4);
            for (int m = 0; m < mudancas; ++m)
                mudado[rng.bounded(int(mudado.size() - 32))] = char(rng.bounded(256));
            // What loads is searched without running off its pools.
            if (const auto lido = carrega(somaDeNovo(mudado))) {
                // A copy that loads is searched with a short pattern and a number. The results are
                // not checked; neither call may run off the loaded data.
                lido->busca(a, {}, {});
                lido->melhores(numero, {});
            }
        }
    }
};

// Runs all slots of the test class as one test program.
QTEST_MAIN(tst_IndiceBusca)
#include "tst_indicebusca.moc"

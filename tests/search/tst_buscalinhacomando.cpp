// The command-line lookup prints what the search grid shows, whether it
// answers from the index cache or from the search query.

#include "Composicao.h"

#include "app/Globais.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/QueryTemplates.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "search/BuscaLinhaComando.h"
#include "search/ConsultaBusca.h"
#include "search/IndiceBusca.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

int busca(const QStringList &textos, QString &saida, QString &erro, QString entrada = {})
{
    QTextStream s(&saida), e(&erro), i(&entrada);
    return ExecutaBuscaLinhaComando(textos, s, e, &i);
}

void gravaArquivo(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// A program folder with its own copy of the catalogue in DB/.
struct Pasta
{
    testsupport::TestDatabases dbs;
    QTemporaryDir dir;
    QString banco;
    QString cache;
    Pasta()
    {
        PastaPrograma() = dir.path() + QLatin1Char('/');
        QDir(dir.path()).mkpath(QStringLiteral("DB"));
        banco = dir.filePath(QStringLiteral("DB/TELKA.FDB"));
        cache = dir.filePath(QStringLiteral("IndiceBusca.dat"));
        QFile::copy(dbs.telkaFile(), banco);
    }
    void executa(const QString &sql)
    {
        db::Database d;
        d.setDatabaseName(banco);
        d.open();
        db::Statement s(&d, d.defaultTransaction());
        s.prepare(sql);
        s.execute();
        d.defaultTransaction()->commit();
    }
    // What the search query itself gives, printed the way the lookup
    // prints: kind, text, CHAVE, ORDEM.
    QString pelaConsulta(const QString &texto, const QString &sufixo = {})
    {
        db::Database d;
        d.setDatabaseName(banco);
        d.open();
        db::Dataset p(&d);
        p.setSelectSql(QStringLiteral("SELECT TRADUCAO FROM PARAMETROS"));
        p.open();
        const QString dicionario = p.fieldByName(QStringLiteral("TRADUCAO")).asString();
        db::Dataset q(&d);
        q.setSelectSql(db::PreencheBusca(ModeloBuscaIdioma(sufixo), PadraoBusca(texto)));
        q.open();
        QString out;
        for (q.first(); !q.eof(); q.next()) {
            const int ordem = q.fieldByName("ORDEM").asInteger();
            out += TextoImprimivel(
                       TraduzComDicionario(dicionario, sufixo, q.fieldByName("TIPO").asString().trimmed())) +
                   '\t' +
                   TextoImprimivel(TextoExibicaoBusca(q.fieldByName("TEXTO").asString(),
                                                      q.fieldByName("INFO1").asString(), ordem)) +
                   '\t' + QString::number(q.fieldByName("CHAVE").asInteger()) + '\t' +
                   QString::number(ordem) + '\n';
        }
        return out;
    }
};

const QStringList kTextos{"a", "valvula rele", "80 36", "9253", "nada assim", "ç"};

} // namespace

class tst_BuscaLinhaComando : public QObject
{
    Q_OBJECT

private slots:
    void argumentos()
    {
        QStringList textos;
        QVERIFY(PedeBuscaLinhaComando({"Catalogo", "--search", "valvula rele"}, &textos));
        QCOMPARE(textos, QStringList{"valvula rele"});
        QVERIFY(PedeBuscaLinhaComando({"Catalogo", "--search", "a", "--search", "-"}, &textos));
        QCOMPARE(textos, (QStringList{"a", "-"}));
        QVERIFY(!PedeBuscaLinhaComando({"Catalogo", "--search"}));
        QVERIFY(!PedeBuscaLinhaComando({"Catalogo", "IDIOMA"}));
    }

    // Same rows, in the same order, as the window's grid; in English the
    // kind is translated and both markets are listed.
    void comoAGrade()
    {
        Composicao c;
        QDir(c.pasta).mkpath(QStringLiteral("DB"));
        QVERIFY(QFile::copy(c.dbs->telkaFile(), c.pasta + QStringLiteral("DB/TELKA.FDB")));
        c.digita(QStringLiteral("a"));
        QStringList esperado;
        for (const QStringList &l : c.linhasGrade())
            esperado << l.join(QLatin1Char('\t'));
        QString saida, erro;
        QCOMPARE(busca({"a"}, saida, erro), 0);
        QCOMPARE(saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts), esperado);
        QVERIFY(erro.isEmpty());

        gravaArquivo(c.pasta + QStringLiteral("lang.sis"), "_ING");
        saida.clear();
        QCOMPARE(busca({"9253"}, saida, erro), 0);
        QVERIFY(saida.contains(QStringLiteral("Part\t925 301 003 0 - RELAY VALVE\t3\t1\n")));

        saida.clear();
        QCOMPARE(busca({"nada assim"}, saida, erro), 0);
        QVERIFY(saida.isEmpty());
    }

    // Best matches come first with a fifth field; the query's own rows
    // follow unchanged.
    void melhorPrimeiro()
    {
        Pasta p;
        QString saida, erro;
        QCOMPARE(busca({"A0014305510", "461 318 001 0", "4400000010"}, saida, erro), 0);
        const QString parte1 = p.pelaConsulta(QStringLiteral("4613180010"));
        QCOMPARE(parte1.count('\n'), 1);
        QString referencia = p.pelaConsulta(QStringLiteral("A.001.430.55.10"));
        QCOMPARE(referencia.count('\n'), 1);
        referencia.insert(referencia.size() - 1, QStringLiteral("\tmelhor"));
        QString melhorParte = parte1;
        melhorParte.insert(melhorParte.size() - 1, QStringLiteral("\tmelhor"));
        const QString esperado = referencia + p.pelaConsulta(QStringLiteral("A0014305510")) + '\n' +
                                 melhorParte + p.pelaConsulta(QStringLiteral("461 318 001 0")) + '\n' +
                                 p.pelaConsulta(QStringLiteral("4400000010")) + '\n';
        QCOMPARE(saida, esperado);
        QVERIFY(erro.isEmpty());
    }

    // Missing, valid, damaged, crafted and stale cache files: the rows are
    // always the query's, and the file is left valid for the catalogue.
    void estadosDoCache()
    {
        Pasta p;
        QStringList esperado;
        for (const QString &t : kTextos)
            esperado << p.pelaConsulta(t);
        const auto confere = [&](const char *caso) {
            for (int i = 0; i < kTextos.size(); ++i) {
                QString saida, erro;
                QCOMPARE(busca({kTextos[i]}, saida, erro), 0);
                QVERIFY2(saida == esperado[i], qPrintable(QStringLiteral("%1: «%2»").arg(caso, kTextos[i])));
                QVERIFY(erro.isEmpty());
            }
            db::Database d;
            d.setDatabaseName(p.banco);
            d.open();
            QVERIFY2(IndiceBusca::carrega(p.cache, IndiceBusca::identidadeDe(d)), caso);
        };
        QVERIFY(!QFile::exists(p.cache));
        confere("missing");
        const QByteArray valido = [&] {
            QFile f(p.cache);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        confere("valid");
        QByteArray danificado = valido;
        danificado[valido.size() / 2] = char(danificado[valido.size() / 2] ^ 0x40);
        gravaArquivo(p.cache, danificado);
        confere("damaged");
        gravaArquivo(p.cache, valido.left(valido.size() / 3));
        confere("truncated");
        // A file of the previous format, summed the way that format was.
        QByteArray antigo = valido.chopped(32);
        qToLittleEndian<quint32>(2, antigo.data() + 4);
        gravaArquivo(p.cache, antigo + QCryptographicHash::hash(antigo, QCryptographicHash::Sha256));
        confere("previous format");
        // Stale: the catalogue changed after the file was written.
        p.executa("UPDATE PARAMETROS SET VERSAO_NUMERO = COALESCE(VERSAO_NUMERO, 0) + 1");
        gravaArquivo(p.cache, valido);
        confere("stale");
    }

    // Several texts in one process, on the command line and from standard
    // input: each answer as a single lookup gives it, ended by an empty line.
    void variasBuscas()
    {
        Pasta p;
        QString esperado;
        for (const QString &t : kTextos)
            esperado += p.pelaConsulta(t) + '\n';
        QString saida, erro;
        QCOMPARE(busca(kTextos, saida, erro), 0);
        QCOMPARE(saida, esperado);
        saida.clear();
        QCOMPARE(busca({kTextos[0], "-"}, saida, erro, kTextos.mid(1).join('\n') + '\n'), 0);
        QCOMPARE(saida, esperado);
        QVERIFY(erro.isEmpty());
    }

    // Two lookups and a window preparing at the same time: every one gets
    // an index, and the file left behind is whole.
    void copiasAoMesmoTempo()
    {
        Pasta p;
        const QString pasta = PastaPrograma();
        std::atomic_int prontas{0};
        std::vector<std::thread> copias;
        for (int i = 0; i < 3; ++i) {
            copias.emplace_back([&p, &prontas] {
                db::Database d;
                d.setDatabaseName(p.banco);
                d.open();
                if (IndiceBusca::carregaOuPrepara(d, QStringList{p.cache}))
                    ++prontas;
            });
        }
        for (auto &t : copias)
            t.join();
        QCOMPARE(prontas.load(), 3);
        QString saida, erro;
        QCOMPARE(busca({"valvula"}, saida, erro), 0);
        QCOMPARE(saida, p.pelaConsulta("valvula"));
        QVERIFY(!QFile::exists(p.cache + ".lock"));
        QCOMPARE(PastaPrograma(), pasta);
    }

    // A copy waiting on another's lock reads the file as soon as it is
    // saved, without the lock ever being given up, and prepares nothing.
    void esperaLeOArquivoSalvo()
    {
        Pasta p;
        QLockFile outraCopia(p.cache + ".lock");
        QVERIFY(outraCopia.tryLock(0));
        std::atomic_bool pronta{false};
        std::unique_ptr<IndiceBusca> lida;
        std::thread espera([&] {
            db::Database d;
            d.setDatabaseName(p.banco);
            d.open();
            lida = IndiceBusca::carregaOuPrepara(d, QStringList{p.cache}, nullptr, false);
            pronta = true;
        });
        QTest::qWait(1500);
        QVERIFY(!pronta.load());
        {
            db::Database d;
            d.setDatabaseName(p.banco);
            d.open();
            QVERIFY(IndiceBusca::constroi(d)->salva(p.cache));
        }
        QTRY_VERIFY_WITH_TIMEOUT(pronta.load(), 10000);
        espera.join();
        QVERIFY(lida);
        QVERIFY(outraCopia.isLocked());
    }

    // A company installation: the index is kept beside the shared
    // catalogue for every copy, and in the program folder as well; a copy
    // finding the shared one valid prepares nothing.
    void cacheCompartilhado()
    {
        Pasta p;
        QTemporaryDir rede;
        gravaArquivo(
            p.dir.filePath("conf.sis"),
            (p.banco + "\r\n" + rede.filePath("TELKA.FDB") + "\r\n" + rede.filePath("TELKA.exe")).toUtf8());
        QString saida, erro;
        QCOMPARE(busca({"valvula"}, saida, erro), 0);
        const QString compartilhado = rede.filePath("IndiceBusca.dat");
        QVERIFY(QFile::exists(compartilhado));
        QVERIFY(QFile::exists(p.cache));
        QVERIFY(QFile::remove(p.cache));
        QString deNovo;
        QCOMPARE(busca({"valvula"}, deNovo, erro), 0);
        QCOMPARE(deNovo, saida);
        QVERIFY(!QFile::exists(p.cache));
        QCOMPARE(saida, p.pelaConsulta("valvula"));
    }

    // lang.sis is the only file text that reaches the query: anything but
    // the three known suffixes is refused, nothing is printed.
    void idiomaForjado_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("sql") << QByteArray("_ING') UNION SELECT RDB$USER FROM RDB$DATABASE --");
        QTest::newRow("column") << QByteArray("_ESP, SENHA");
        QTest::newRow("lower") << QByteArray("_ing");
    }
    void idiomaForjado()
    {
        QFETCH(QByteArray, conteudo);
        Pasta p;
        gravaArquivo(p.dir.filePath("lang.sis"), conteudo);
        QString saida, erro;
        QCOMPARE(busca({"a"}, saida, erro), 1);
        QVERIFY(saida.isEmpty());
        QCOMPARE(erro.count('\n'), 1);
        QVERIFY(erro.contains("lang.sis"));
        gravaArquivo(p.dir.filePath("lang.sis"), " _ESP\r\n");
        QCOMPARE(busca({"a"}, saida, erro), 0);
    }

    // Database texts carrying terminal escapes or line breaks come out as
    // one plain line per row.
    void textosDeControle()
    {
        QCOMPARE(TextoImprimivel(QString("A\x1b[2J\x1b]0;x\aB\tC\r\nD\u0090E")),
                 QStringLiteral("A[2J]0;xBCDE"));
        Pasta p;
        p.executa(
            "UPDATE PECA SET DESCRICAO = 'VALVULA ' || ASCII_CHAR(27) || '[31mVERMELHA' || ASCII_CHAR(10) || "
            "'LINHA' || ASCII_CHAR(9) || 'FIM' WHERE CHAVE = (SELECT MIN(CHAVE) FROM PECA WHERE PECA = "
            "'SIM')");
        QString saida, erro;
        QCOMPARE(busca({"vermelha"}, saida, erro), 0);
        QVERIFY2(saida.contains("VALVULA [31mVERMELHALINHAFIM"), qPrintable(saida));
        QCOMPARE(saida.count('\n'), 1);
        QCOMPARE(saida.count('\t'), 3);
    }

    void semCatalogo()
    {
        QTemporaryDir pasta;
        PastaPrograma() = pasta.path() + QLatin1Char('/');
        QString saida, erro;
        QCOMPARE(busca({"a"}, saida, erro), 1);
        QVERIFY(saida.isEmpty());
        QVERIFY(erro.startsWith(QStringLiteral("Não foi possível abrir o catálogo")));
    }
};

QTEST_MAIN(tst_BuscaLinhaComando)
#include "tst_buscalinhacomando.moc"

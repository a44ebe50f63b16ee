// The order list: adding and merging rows, kits with their parts, the file
// kept across runs and shared between copies, the spreadsheet file, and rows
// whose product a catalogue update withdrew.

#include "app/Globais.h"
#include "content/ListaPedido.h"
#include "content/ProdutosPedido.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/Statement.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"

#include "support/DialogRecorder.h"
#include "support/TestDatabases.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a row with description "Válvula " plus the number, so item(1, 10, "0012.345") reads
// "Válvula 0012.345". Quantity defaults to 1 and the note to empty. Any field not set here, such
// as situacao, keeps the ItemPedido default.
ItemPedido item(int ordem, int chave, const QString &numero, double quantidade = 1, const QString &obs = {})
{
    ItemPedido i;
    i.ordem = ordem;
    i.chave = chave;
    i.numero = numero;
    i.descricao = QStringLiteral("Válvula ") + numero;
    i.quantidade = quantidade;
    i.observacao = obs;
    return i;
}

// A CSV file's rows as a spreadsheet splits them (quotes undone).
QList<QStringList> leCsv(const QByteArray &bytes, QChar sep)
{
    // A quote opens quoting only as a field's first character. Inside quotes, separators and line
    // breaks stay in the field. A '\r' is dropped anywhere. A row is returned only at '\n', so a
    // last line without one is not returned.
    QList<QStringList> linhas;
    QStringList campos;
    QString campo;
    bool aspas = false;
    const QString t = QString::fromUtf8(bytes);
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (aspas) {
            // A doubled quote inside quotes yields one quote: "a""b" becomes a"b. A single quote
            // ends the quoting.
            if (c == u'"' && i + 1 < t.size() && t[i + 1] == u'"')
                campo += c, ++i;
            else if (c == u'"')
                aspas = false;
            else
                campo += c;
        } else if (c == u'"' && campo.isEmpty()) {
            // A quote after text has started is kept as a plain character.
            aspas = true;
        } else if (c == sep) {
            // A separator closes the field. The row continues, so "x;y" gives two fields.
            campos << campo, campo.clear();
        } else if (c == u'\r') {
        } else if (c == u'\n') {
            // A newline closes the last field and then the row. A blank line therefore becomes a
            // row with one empty field.
            campos << campo, campo.clear();
            linhas << campos, campos.clear();
        } else {
            campo += c;
        }
    }
    return linhas;
}

} // namespace

// Each slot runs against a fresh temporary folder, which init makes the program folder, so no list
// file carries over between tests.
class tst_ListaPedido : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pasta;
    // Records message boxes instead of showing them. adicionaSomaRemove expects none.
    testsupport::DialogRecorder m_dialogos;

    // The list file every test opens. arquivoAoLadoDosFavoritos checks that
    // ListaPedido::ArquivoPadrao resolves to this same path.
    QString arquivo() const { return m_pasta->filePath(QStringLiteral("ListaPedido.txt")); }

private slots:
    // Runs before every slot. Replacing the unique_ptr destroys the previous QTemporaryDir, which
    // removes that folder and its list file.
    void init()
    {
        m_pasta = std::make_unique<QTemporaryDir>();
        // The program folder ends with '/', as in every test that sets it.
        PastaPrograma() = m_pasta->path() + QLatin1Char('/');
        // Cleared so each test starts in the default language. csv and situacaoAposAtualizacao set
        // a suffix themselves.
        SufixoIdioma().clear();
        m_dialogos.clear();
    }

    void arquivoAoLadoDosFavoritos() { QCOMPARE(ListaPedido::ArquivoPadrao(), arquivo()); }

    // Rows merge on the pair of kind (ordem) and key. Trace: 1, then a separate row for kind 3,
    // then +2 gives 3 and returns index 0, then a quantity of 0 counts as one more, giving 4. The
    // note "urgente" is kept once, not repeated.
    void adicionaSomaRemove()
    {
        ListaPedido l(arquivo());
        QVERIFY(l.Abre());
        QSignalSpy mudou(&l, &ListaPedido::mudou);
        l.Adiciona(item(1, 10, "0012.345"));
        l.Adiciona(item(3, 10, "0012.345")); // same key, other kind: its own row
        QCOMPARE(l.Adiciona(item(1, 10, "0012.345", 2, "urgente")), 0);
        l.Adiciona(item(1, 10, "0012.345", 0, "urgente")); // no quantity: one more; same note once
        QCOMPARE(l.Quantos(), 2);
        const ItemPedido p = l.Itens().at(0);
        QCOMPARE(p.quantidade, 4.0);
        QCOMPARE(p.observacao, QStringLiteral("urgente"));
        // At least one change signal for each of the four additions.
        QVERIFY(mudou.count() >= 4);

        // A zero or negative quantity and an index past the end are all refused, and row 0 keeps
        // its 4.
        QVERIFY(!l.AlteraQuantidade(0, 0));
        QVERIFY(!l.AlteraQuantidade(0, -2));
        QVERIFY(!l.AlteraQuantidade(5, 2));
        QCOMPARE(l.Itens().at(0).quantidade, 4.0);
        QVERIFY(l.AlteraQuantidade(0, 1.5));
        // Notes are stored trimmed.
        l.AlteraObservacao(1, QStringLiteral("  caixa 2 "));
        QCOMPARE(l.Itens().at(1).observacao, QStringLiteral("caixa 2"));
        // Removing row 0 moves the kind-3 row to index 0.
        l.Remove(0);
        QCOMPARE(l.Quantos(), 1);
        QCOMPARE(l.Itens().at(0).ordem, 3);
        // Limpa also empties the file, so a second instance opened on it finds no rows.
        l.Limpa();
        QCOMPARE(l.Quantos(), 0);
        ListaPedido outra(arquivo());
        QVERIFY(outra.Abre());
        QCOMPARE(outra.Quantos(), 0);
        QVERIFY(m_dialogos.boxes().isEmpty());
    }

    // A kit multiplies its parts by its own quantity. Part 7 is already listed with 1, and the kit
    // brings 3 per kit for 2 kits, so 1 + 3 × 2 = 7. Part 8 is new and gets 1 × 2 = 2, with a note
    // naming the kit's number. The kit row sits between them.
    void reparoComPecas()
    {
        ListaPedido l(arquivo());
        QVERIFY(l.Abre());
        l.Adiciona(item(1, 7, "7"));
        l.AdicionaReparo(item(2, 50, "II1", 2), {item(1, 7, "7", 3), item(3, 8, "8", 1)});
        const auto itens = l.Itens();
        QCOMPARE(itens.size(), 3);
        QCOMPARE(itens[0].quantidade, 7.0); // 1 listed + 3 per kit x 2 kits
        QCOMPARE(itens[1].ordem, 2);
        QCOMPARE(itens[1].quantidade, 2.0);
        QCOMPARE(itens[2].quantidade, 2.0);
        QVERIFY(itens[2].observacao.contains(QStringLiteral("II1")));
    }

    // The list survives a restart, texts with accents and order included.
    void persisteEntreExecucoes()
    {
        {
            // The first instance is destroyed at the closing brace before a second one reads the
            // same file.
            ListaPedido l(arquivo());
            QVERIFY(l.Abre());
            l.Adiciona(item(2, 3, "II15770", 1, QStringLiteral("pedir à oficina; ver código")));
            l.Adiciona(item(1, 9, "0461.318.001", 2.5));
        }
        ListaPedido l(arquivo());
        QVERIFY(l.Abre());
        const auto itens = l.Itens();
        QCOMPARE(itens.size(), 2);
        // Rows come back in the order they were added.
        QCOMPARE(itens[0].numero, QStringLiteral("II15770"));
        QCOMPARE(itens[0].observacao, QStringLiteral("pedir à oficina; ver código"));
        QCOMPARE(itens[0].descricao, QStringLiteral("Válvula II15770"));
        QCOMPARE(itens[1].quantidade, 2.5);
    }

    // Two copies sharing the folder add at the same time: every row stays,
    // and each copy sees the other's after its next save or reload.
    void duasCopiasMantemTodasLinhas()
    {
        // Two instances on one file, with additions interleaved between them.
        ListaPedido a(arquivo()), b(arquivo());
        QVERIFY(a.Abre());
        QVERIFY(b.Abre());
        a.Adiciona(item(1, 1, "1"));
        b.Adiciona(item(1, 2, "2"));
        a.Adiciona(item(1, 3, "3"));
        // Index -1 names no row. The counts checked below expect all three rows to remain.
        b.Remove(-1);
        b.Recarrega();
        // a saw b's row when it saved its own third addition, and b picks up the third row through
        // Recarrega.
        QCOMPARE(a.Quantos(), 3);
        QCOMPARE(b.Quantos(), 3);
        ListaPedido c(arquivo());
        QVERIFY(c.Abre());
        QList<int> chaves;
        // Keys are compared after sorting, so the order the two copies wrote in does not matter.
        for (const ItemPedido &i : c.Itens())
            chaves << i.chave;
        std::sort(chaves.begin(), chaves.end());
        QCOMPARE(chaves, (QList<int>{1, 2, 3}));
        // A removal in one copy reaches the other.
        a.Remove(0);
        b.Recarrega();
        QCOMPARE(b.Quantos(), 2);
    }

    // For each language: the file separator, how 1.5 is written and the first header cell. English
    // uses ',' and '.', while Portuguese and Spanish use ';' and ','.
    void csv_data()
    {
        QTest::addColumn<QString>("sufixo");
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("português") << QString() << QChar(u';') << QStringLiteral("1,5")
                                   << QStringLiteral("Número");
        QTest::newRow("espanhol") << QStringLiteral("_ESP") << QChar(u';') << QStringLiteral("1,5")
                                  << QStringLiteral("Número");
        QTest::newRow("inglês") << QStringLiteral("_ING") << QChar(u',') << QStringLiteral("1.5")
                                << QStringLiteral("Number");
    }
    void csv()
    {
        QFETCH(QString, sufixo);
        QFETCH(QChar, sep);
        QFETCH(QString, quantidade);
        QFETCH(QString, titulo);
        SufixoIdioma() = sufixo;
        // The header text comes from a QPlainTextEdit named "mTraduz" on the registered main
        // window. Each bracketed entry is one language's version: Portuguese, Spanish, English.
        QWidget janela;
        auto *memo = new QPlainTextEdit(&janela);
        memo->setObjectName(QStringLiteral("mTraduz"));
        memo->setPlainText(QStringLiteral("[Número][Número][Number]"));
        RegistraJanelaPrincipal(&janela);

        // The note holds both separators and quotes, so the field must come back intact through
        // quoting.
        ItemPedido a = item(1, 1, "0012.345", 1.5, QStringLiteral("caixa; \"azul\", frágil"));
        a.descricao = QStringLiteral("Válvula de freio, ação rápida");
        // A note starting with '=' checks the formula guard. Marking b Inativo checks the mark on
        // its description.
        ItemPedido b = item(2, 2, "00042", 12, QStringLiteral("=HYPERLINK(\"x\")"));
        b.situacao = ItemPedido::Inativo;
        const QByteArray bytes = ListaPedido::Csv({a, b}, sufixo);
        // Unregistered before the stack window is destroyed at the end of the slot.
        RegistraJanelaPrincipal(nullptr);
        // The file starts with the UTF-8 byte-order mark, which is stripped before parsing.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const auto linhas = leCsv(bytes.mid(3), sep);
        // One header row plus one row per item. Every row has four columns: number, description,
        // quantity, note.
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas[0].value(0), titulo);
        for (const QStringList &l : linhas)
            QCOMPARE(l.size(), 4);
        // The number stays text: a spreadsheet evaluates ="0012.345" to it.
        QCOMPARE(linhas[1][0], QStringLiteral("=\"0012.345\""));
        // Leading zeros survive because the number is written as a text formula.
        QCOMPARE(linhas[2][0], QStringLiteral("=\"00042\""));
        QCOMPARE(linhas[1][1], QStringLiteral("Válvula de freio, ação rápida"));
        QCOMPARE(linhas[1][2], quantidade);
        // A whole quantity is written without decimals: 12, not 12,0.
        QCOMPARE(linhas[2][2], QStringLiteral("12"));
        QCOMPARE(linhas[1][3], QStringLiteral("caixa; \"azul\", frágil"));
        // A note is never read as a formula; an inactive product says so.
        QCOMPARE(linhas[2][3], QStringLiteral("'=HYPERLINK(\"x\")"));
        // The inactive product's description ends with a parenthesised mark.
        QVERIFY(linhas[2][1].endsWith(QLatin1Char(')')));
    }

    // After a catalogue update the rows stay, marked with what the update
    // did to their product; descriptions follow the language.
    void situacaoAposAtualizacao_data()
    {
        // sql runs after the row is saved, with :P bound to the test part's key. An empty string
        // leaves the catalogue as it is.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sufixo");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("ativa") << QString() << QString() << ItemPedido::Ativo;
        QTest::newRow("inativa") << "UPDATE PECA SET ATIVO = 'NAO' WHERE CHAVE = :P" << QString()
                                 << ItemPedido::Inativo;
        QTest::newRow("fora do mercado ABR")
            << "UPDATE PECA SET MERCADO_ABR = 'NAO' WHERE CHAVE = :P" << QString() << ItemPedido::ForaMercado;
        // With the English suffix, clearing MERCADO_ABR alone still leaves the row Ativo.
        QTest::newRow("inglês vende nos dois") << "UPDATE PECA SET MERCADO_ABR = 'NAO' WHERE CHAVE = :P"
                                               << QStringLiteral("_ING") << ItemPedido::Ativo;
        QTest::newRow("excluída") << "DELETE FROM PECA WHERE CHAVE = :P" << QString() << ItemPedido::Excluido;
    }
    void situacaoAposAtualizacao()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sufixo);
        QFETCH(QString, situacao);
        // Uses copies of the test databases, opened through a TDM on the catalogue file.
        testsupport::initTestEngine();
        testsupport::TestDatabases dbs;
        QVERIFY(dbs.isValid());
        db::TDM dm;
        dm.Banco->setDatabaseName(dbs.telka());
        dm.Banco->open();
        // A part of its own, which the update may also delete.
        const int chave = 990001;
        {
            db::Statement s(dm.Banco, dm.Transacao);
            s.prepare(
                QStringLiteral("INSERT INTO PECA (CHAVE, NUM_TELKA, DESCRICAO, DESCRICAO_ING, PECA, ATIVO, "
                               "MERCADO_ABR, MERCADO_ALA) VALUES (:P, '00990001', 'Válvula de teste', "
                               "'Test valve', 'SIM', 'SIM', 'SIM', 'SIM')"));
            s.setParam(QStringLiteral("P"), chave);
            s.execute();
            // commitRetaining keeps the transaction open for the later statements on the same dm.
            dm.Transacao->commitRetaining();
        }
        // Reads the new part back from the catalogue as a row, with a non-empty number.
        ProdutosPedido produtos(&dm);
        ItemPedido p;
        QVERIFY(produtos.Item(ItemPedido::Peca, chave, p));
        QCOMPARE(p.situacao, ItemPedido::Ativo);
        QVERIFY(!p.numero.isEmpty());
        {
            // Saved by an instance that closes before the catalogue changes.
            ListaPedido l(arquivo());
            QVERIFY(l.Abre());
            l.Adiciona(p);
        }
        if (!sql.isEmpty()) {
            db::Statement s(dm.Banco, dm.Transacao);
            s.prepare(sql);
            s.setParam(QStringLiteral("P"), chave);
            s.execute();
            dm.Transacao->commitRetaining();
        }
        // The language is set before reopening, so the refresh below fills in English descriptions
        // when _ING is used.
        SufixoIdioma() = sufixo;
        ListaPedido l(arquivo());
        QVERIFY(l.Abre());
        // AtualizaDoCatalogo hands each row to this callback, where Consulta refreshes it from the
        // catalogue.
        l.AtualizaDoCatalogo([&produtos](ItemPedido &i) { return produtos.Consulta(i); });
        QCOMPARE(l.Quantos(), 1);
        QCOMPARE(l.Itens().at(0).situacao, situacao);
        // The number stays even when the part has been deleted.
        QCOMPARE(l.Itens().at(0).numero, p.numero);
        if (sufixo == QLatin1String("_ING"))
            QCOMPARE(l.Itens().at(0).descricao, QStringLiteral("Test valve"));
        // Written, so the next run starts with the mark.
        ListaPedido depois(arquivo());
        // A new instance reads the refreshed mark back from the file.
        QVERIFY(depois.Abre());
        QCOMPARE(depois.Itens().at(0).situacao, situacao);
    }

    // A kit's parts come from the catalogue with their quantities.
    void pecasDoReparo()
    {
        testsupport::initTestEngine();
        testsupport::TestDatabases dbs;
        db::TDM dm;
        dm.Banco->setDatabaseName(dbs.telka());
        dm.Banco->open();
        db::Dataset q(dm.Banco);
        // Picks the kit with the most parts, and n is its count of link rows.
        q.setSelectSql(QStringLiteral("SELECT FIRST 1 CHAVE_REPARO, COUNT(*) N FROM REPAROS_PECAS "
                                      "GROUP BY CHAVE_REPARO ORDER BY 2 DESC"));
        q.open();
        const int reparo = q.fieldByName("CHAVE_REPARO").asInteger();
        const int n = q.fieldByName("N").asInteger();
        q.close();
        ProdutosPedido produtos(&dm);
        // Expects one row for each REPAROS_PECAS link, each with a key, a number and a quantity of
        // at least 1.
        const QVector<ItemPedido> pecas = produtos.PecasReparo(reparo);
        QCOMPARE(pecas.size(), n);
        for (const ItemPedido &p : pecas) {
            QVERIFY(p.chave > 0);
            QVERIFY(!p.numero.isEmpty());
            QVERIFY(p.quantidade >= 1);
        }
    }
};

QTEST_MAIN(tst_ListaPedido)
#include "tst_listapedido.moc"

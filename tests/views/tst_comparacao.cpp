// The comparison page on the real workspace, widgets and engine: the
// lookup and its pattern and first-row rules, the common components in
// green on both sides, the user's changes clearing a half, leaving the input,
// "Comparar", the counted opening, closing, double-click and the halves'
// widths.

#include "ComposicaoComparacao.h"

#include "app/RotinasLayout.h"
#include "app/RotinasTexto.h"
#include "content/Estatisticas.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "search/AreaAbas.h"
#include "search/TComponenteTabSheet.h"
#include "views/DadosPeca.h"
#include "views/GradeVista.h"
#include "views/VistaComparacao.h"
#include "views/VistaPeca.h"

#include "app/RotinasLayout.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

#include <QHeaderView>
#include <QTest>

namespace {

// Parts 11 (A, B, C) and 12 (B, C, D), part 13 without components, and a
// kit whose number holds part 1's number, so that both branches match it.
void preparaProdutos(ComposicaoComparacao &c)
{
    for (int k : {7, 8, 9, 10})
        c.peca(k, QStringLiteral("89700000%1").arg(k, 2, 10, QLatin1Char('0')), false);
    c.peca(11, QStringLiteral("5000000011"));
    c.peca(12, QStringLiteral("5000000012"));
    c.peca(13, QStringLiteral("5000000013"));
    c.componentes(11, {7, 8, 9});
    c.componentes(12, {8, 9, 10});
    c.executa("INSERT INTO REPARO (CHAVE, NUM_TELKA, DESCRICAO, ATIVO, MERCADO_ABR, MERCADO_ALA) "
              "VALUES (5, 'K4613180010', 'JOGO COM O NÚMERO DA VÁLVULA', 'SIM', 'SIM', 'SIM')");
}

QString num(const QString &n)
{
    return FormataNumeroTelka(n);
}

int cliques(ComposicaoComparacao &c, int opcao)
{
    db::Dataset q(c.dm->Banco);
    q.setSelectSql(QStringLiteral("SELECT SUM(CLICKS) FROM CLICKS WHERE OPCAO = :O"));
    q.setParam(QStringLiteral("O"), opcao);
    q.open();
    return q.field(0).asInteger();
}

} // namespace

class TestComparacao : public QObject
{
    Q_OBJECT
private slots:
    void comuns_data();
    void comuns();
    void busca_data();
    void busca();
    void mudancaLimpaAMetade();
    void saidaDaEntrada();
    void comparar();
    void paginaContadaEFechada();
    void duploCliqueEMetades();
    void descricaoLongaQuebra();
};

void TestComparacao::comuns_data()
{
    QTest::addColumn<QString>("produto1");
    QTest::addColumn<QString>("produto2");
    QTest::addColumn<int>("linhas1");
    QTest::addColumn<int>("linhas2");
    QTest::addColumn<QList<int>>("verdes1");
    QTest::addColumn<QList<int>>("verdes2");
    QTest::addColumn<QString>("lista1");

    QTest::newRow("A,B,C x B,C,D") << "5000000011"
                                   << "5000000012" << 3 << 3 << QList<int>{8, 9} << QList<int>{8, 9}
                                   << "<7><8><9>";
    // Part 1: pistão, mola and the mola again as a loose item on the figure.
    QTest::newRow("peça x jogo") << "4613180010"
                                 << "II15770" << 3 << 2 << QList<int>{4, 5, 5} << QList<int>{4, 5}
                                 << "<4><5><5>";
    QTest::newRow("sem componentes") << "5000000013"
                                     << "5000000011" << 0 << 3 << QList<int>{} << QList<int>{} << "";
}

void TestComparacao::comuns()
{
    QFETCH(QString, produto1);
    QFETCH(QString, produto2);
    QFETCH(int, linhas1);
    QFETCH(int, linhas2);
    QFETCH(QList<int>, verdes1);
    QFETCH(QList<int>, verdes2);
    QFETCH(QString, lista1);
    ComposicaoComparacao c;
    preparaProdutos(c);
    VistaComparacao *v = c.comparacao;
    v->btnCompararClick();
    c.digita(v->edtProduto1, produto1);
    // Product 1 alone: nothing to be common with.
    QCOMPARE(c.verdes(v->gridCompara1), QList<int>{});
    c.digita(v->edtProduto2, produto2);
    QVERIFY(c.dialogos.boxes().isEmpty());
    QCOMPARE(v->gridCompara1->model()->rowCount(), linhas1);
    QCOMPARE(v->gridCompara2->model()->rowCount(), linhas2);
    QCOMPARE(c.verdes(v->gridCompara1), verdes1);
    QCOMPARE(c.verdes(v->gridCompara2), verdes2);
    QCOMPARE(v->ListaComponentes1, lista1);

    // Items centred, part numbers in their display form; a kit's rows have
    // no item number. The first row is the selected one, bold.
    const QModelIndex item = v->gridCompara2->model()->index(0, 0);
    QCOMPARE(item.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    if (produto2.startsWith(QLatin1String("II")))
        QCOMPARE(item.data().toString().trimmed(), QString());
    const QModelIndex numero = v->gridCompara2->model()->index(0, 1);
    QCOMPARE(numero.data().toString(),
             num(v->gridCompara2->dataset()->fieldByName(QStringLiteral("NUM_TELKA")).asString()));
    QVERIFY(numero.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(numero.data(Qt::ForegroundRole).value<QColor>(), QColor(0, 80, 160));
    QVERIFY(!v->gridCompara2->model()->index(1, 1).data(Qt::FontRole).value<QFont>().bold());
}

void TestComparacao::busca_data()
{
    QTest::addColumn<int>("metade");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado"); // empty: not found
    QTest::addColumn<bool>("reparo");

    QTest::newRow("fragmento") << 0 << "3180" << num(QStringLiteral("4613180010")) << false;
    // The kit's number holds the part's: the parts come first.
    QTest::newRow("peça antes do jogo") << 1 << "4613180010" << num(QStringLiteral("4613180010")) << false;
    QTest::newRow("só o jogo") << 0 << "15770" << QStringLiteral("II15770") << true;
    QTest::newRow("espaços") << 0 << " 461 318 001 0 " << num(QStringLiteral("4613180010")) << false;
    QTest::newRow("aspas") << 1 << "4613'18'0010" << num(QStringLiteral("4613180010")) << false;
    QTest::newRow("componente") << 0 << "8972030010" << QString() << false;
    QTest::newRow("inativa") << 0 << "4400000010" << QString() << false;
    QTest::newRow("fora do mercado") << 1 << "9253010030" << QString() << false;
    QTest::newRow("nada") << 1 << "XYZ" << QString() << false;
    // The longest pattern the number column takes, and longer ones.
    QTest::newRow("28 caracteres") << 0 << QString(28, QLatin1Char('9')) << QString() << false;
    QTest::newRow("texto longo") << 0 << QString(60, QLatin1Char('9')) << QString() << false;
}

void TestComparacao::busca()
{
    QFETCH(int, metade);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(bool, reparo);
    ComposicaoComparacao c;
    preparaProdutos(c);
    VistaComparacao *v = c.comparacao;
    v->btnCompararClick();
    QLineEdit *entrada = metade == 0 ? v->edtProduto1 : v->edtProduto2;
    QLineEdit *descricao = metade == 0 ? v->edtComparaDescricao1 : v->edtComparaDescricao2;
    db::Dataset *pecas = metade == 0 ? v->tComparaPeca1 : v->tComparaPeca2;
    db::Dataset *reparos = metade == 0 ? v->tComparaReparo1 : v->tComparaReparo2;
    c.digita(entrada, digitado);
    if (mostrado.isEmpty()) {
        QCOMPARE(c.dialogos.boxes().size(), 1);
        QCOMPARE(c.dialogos.boxes()[0].caption, QStringLiteral("Atenção"));
        QCOMPARE(c.dialogos.boxes()[0].text, metade == 0 ? QStringLiteral("Produto 1 não foi encontrado.")
                                                         : QStringLiteral("Produto 2 não foi encontrado."));
        QCOMPARE(entrada->text(), digitado);
        QVERIFY(!pecas->isActive() && !reparos->isActive());
        QVERIFY(descricao->text().isEmpty());
        return;
    }
    QVERIFY(c.dialogos.boxes().isEmpty());
    // The input shows the whole number found, and its rewrite did not empty
    // the half again.
    QCOMPARE(entrada->text(), mostrado);
    QCOMPARE(reparos->isActive(), reparo);
    QCOMPARE(pecas->isActive(), !reparo);
    QVERIFY(!descricao->text().isEmpty());
    // The lists run the part view's and the kit view's own query texts.
    QCOMPARE(reparo ? reparos->selectSql() : pecas->selectSql(),
             reparo ? c.janela->findChild<db::Dataset *>(QStringLiteral("tReparoComponentes"))->selectSql()
                    : c.vista->dados()->tPecaMontagem->selectSql());

    // Enter again on the rewritten input finds the same product.
    const QString antes = descricao->text();
    QTest::keyClick(entrada, Qt::Key_Return);
    QCOMPARE(entrada->text(), mostrado);
    QCOMPARE(descricao->text(), antes);
}

void TestComparacao::mudancaLimpaAMetade()
{
    ComposicaoComparacao c;
    preparaProdutos(c);
    VistaComparacao *v = c.comparacao;
    v->btnCompararClick();
    c.digita(v->edtProduto1, QStringLiteral("5000000011"));
    c.digita(v->edtProduto2, QStringLiteral("5000000012"));
    QCOMPARE(c.verdes(v->gridCompara2), (QList<int>{8, 9}));

    // One more character in input 1: its half empties, the marks on the
    // other side go, and the other half stays loaded.
    v->edtProduto1->setFocus();
    QTest::keyClick(v->edtProduto1, Qt::Key_Backspace);
    QVERIFY(!v->tComparaPeca1->isActive());
    QVERIFY(v->edtComparaDescricao1->text().isEmpty());
    QVERIFY(v->ListaComponentes1.isEmpty());
    QCOMPARE(c.verdes(v->gridCompara2), QList<int>{});
    QVERIFY(v->tComparaPeca2->isActive());
    QCOMPARE(v->ListaComponentes2, QStringLiteral("<8><9><10>"));

    // Loading product 1 again brings the marks back; the kit in half 1 then
    // shares nothing with part 12.
    QTest::keyClick(v->edtProduto1, Qt::Key_1);
    QTest::keyClick(v->edtProduto1, Qt::Key_Return);
    QCOMPARE(c.verdes(v->gridCompara2), (QList<int>{8, 9}));
    v->edtProduto1->clear();
    c.digita(v->edtProduto1, QStringLiteral("II15770"));
    QCOMPARE(c.verdes(v->gridCompara2), QList<int>{});
    QCOMPARE(c.verdes(v->gridCompara1), QList<int>{});
}

void TestComparacao::saidaDaEntrada()
{
    ComposicaoComparacao c;
    preparaProdutos(c);
    VistaComparacao *v = c.comparacao;
    v->btnCompararClick();
    v->edtProduto1->setFocus();
    QTest::keyClicks(v->edtProduto1, QStringLiteral("5000000011"));

    // Another page shown: the input loses the focus without a lookup.
    c.abas->MostraPagina(c.abas->tabInicio);
    QVERIFY(!v->tComparaPeca1->isActive());
    QVERIFY(c.dialogos.boxes().isEmpty());

    // Back on the page, leaving the input for the other one looks it up.
    // (A press on the tab of the page already shown changes no page.)
    c.abas->MostraPagina(v->tabComparar);
    QTabBar *barra = c.pagPrincipal->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(c.pagPrincipal->currentIndex()).center());
    c.digita(v->edtProduto2, QStringLiteral("5000000012"));
    QVERIFY(v->tComparaPeca2->isActive());
    v->edtProduto1->setFocus();
    v->edtProduto2->setFocus();
    QVERIFY(v->tComparaPeca1->isActive());
    QCOMPARE(v->edtProduto1->text(), num(QStringLiteral("5000000011")));

    // Leaving it again while it still shows its product reads nothing anew;
    // an input of blanks is no product.
    const QString lista = v->ListaComponentes1;
    v->edtProduto1->setFocus();
    v->edtProduto2->setFocus();
    QCOMPARE(v->ListaComponentes1, lista);
    v->edtProduto2->clear();
    c.digita(v->edtProduto2, QStringLiteral("   "));
    QVERIFY(c.dialogos.boxes().isEmpty());
    QVERIFY(!v->tComparaPeca2->isActive());
}

void TestComparacao::comparar()
{
    ComposicaoComparacao c;
    preparaProdutos(c);
    VistaComparacao *v = c.comparacao;
    v->btnCompararClick();
    v->edtProduto1->setText(QStringLiteral("5000000011"));
    v->edtProduto2->setText(QStringLiteral("  "));
    QTest::mouseClick(v->AdvGlowButton4, Qt::LeftButton);
    QCOMPARE(c.dialogos.boxes().size(), 1);
    QCOMPARE(c.dialogos.boxes()[0].caption, QStringLiteral("Atenção"));
    QCOMPARE(c.dialogos.boxes()[0].text, QStringLiteral("Informe os Produtos antes de comparar."));
    QVERIFY(!v->tComparaPeca2->isActive() && !v->tComparaReparo2->isActive());

    c.dialogos.clear();
    v->edtProduto2->setText(QStringLiteral("II15770"));
    QTest::mouseClick(v->AdvGlowButton4, Qt::LeftButton);
    QVERIFY(c.dialogos.boxes().isEmpty());
    QVERIFY(v->tComparaPeca1->isActive());
    QVERIFY(v->tComparaReparo2->isActive());
    QCOMPARE(v->edtProduto1->text(), num(QStringLiteral("5000000011")));
}

void TestComparacao::paginaContadaEFechada()
{
    ComposicaoComparacao c;
    preparaProdutos(c);
    VistaComparacao *v = c.comparacao;
    QTabWidget *paginas = c.pagPrincipal;
    v->btnCompararClick();
    QCOMPARE(paginas->currentWidget(), v->tabComparar);
    QVERIFY(paginas->isTabVisible(paginas->indexOf(v->tabComparar)));
    QCOMPARE(QApplication::focusWidget(), v->edtProduto1);
    // Pressed again while the page is open: counted once.
    v->btnCompararClick();
    QCOMPARE(cliques(c, 6), 1);

    c.digita(v->edtProduto1, QStringLiteral("5000000011"));
    c.digita(v->edtProduto2, QStringLiteral("II15770"));
    c.abas->FechaPagina(v->tabComparar);
    QVERIFY(!paginas->isTabVisible(paginas->indexOf(v->tabComparar)));
    for (QLineEdit *e : {v->edtProduto1, v->edtProduto2, v->edtComparaDescricao1, v->edtComparaDescricao2})
        QVERIFY(e->text().isEmpty());
    for (db::Dataset *t : {v->tComparaPeca1, v->tComparaPeca2, v->tComparaReparo1, v->tComparaReparo2})
        QVERIFY(!t->isActive());
    QVERIFY(v->ListaComponentes1.isEmpty() && v->ListaComponentes2.isEmpty());

    v->btnCompararClick();
    QCOMPARE(cliques(c, 6), 2);
    QVERIFY(v->edtProduto1->text().isEmpty());
}

void TestComparacao::duploCliqueEMetades()
{
    ComposicaoComparacao c;
    preparaProdutos(c);
    VistaComparacao *v = c.comparacao;
    v->btnCompararClick();

    // Each half takes half the page, also after the divider was moved and
    // double-clicked.
    auto metades = [v] {
        const QList<int> s = v->AdvSplitter2->sizes();
        return qAbs(s[0] - s[1]) <= 1;
    };
    QVERIFY(metades());
    v->AdvSplitter2->setSizes({200, 900});
    QVERIFY(!metades());
    QTest::mouseDClick(v->AdvSplitter2->handle(1), Qt::LeftButton);
    QVERIFY(metades());
    c.janela->resize(1024, 680);
    QTRY_VERIFY(metades());

    // Double-click or Enter on an empty list opens nothing; on a kit's row
    // it opens the component of the row.
    const int abas = c.pagPrincipal->count();
    QTest::keyClick(v->gridCompara2, Qt::Key_Return);
    QCOMPARE(c.pagPrincipal->count(), abas);
    c.digita(v->edtProduto2, QStringLiteral("II15770"));
    v->tComparaReparo2->last();
    QTest::keyClick(v->gridCompara2, Qt::Key_Return);
    auto *aba = dynamic_cast<TComponenteTabSheet *>(c.pagPrincipal->currentWidget());
    QVERIFY(aba);
    QCOMPARE(aba->Chave, v->tComparaReparo2->fieldByName(QStringLiteral("CHAVE_PECA_FILHA")).asInteger());
}

// A long description wraps onto further lines of its row, whose height
// follows the column's width; rows that fit show no scroll bar.
void TestComparacao::descricaoLongaQuebra()
{
    ComposicaoComparacao c;
    preparaProdutos(c);
    const QString longa = QStringLiteral("PARAFUSO SEXTAVADO M5 X 75 COM ARRUELA DE PRESSÃO E PORCA "
                                         "AUTOTRAVANTE, ZINCADO, PARA FIXAÇÃO DA TAMPA DO CORPO");
    c.executa(QStringLiteral("UPDATE PECA SET DESCRICAO = '%1' WHERE CHAVE = 8").arg(longa));
    VistaComparacao *v = c.comparacao;
    v->btnCompararClick();
    c.digita(v->edtProduto1, QStringLiteral("5000000011"));
    GradeVista *g = v->gridCompara1;
    QCOMPARE(g->model()->index(1, 2).data().toString(), longa);
    const int curta = g->rowHeight(0);
    QTRY_VERIFY(g->rowHeight(1) >= 2 * curta - 8);
    QCOMPARE(g->rowHeight(2), curta);
    // The scroll bar follows the rows' own heights, not the second row's
    // height taken for every row.
    const int linhas = g->verticalHeader()->length();
    QVERIFY(linhas < 3 * g->rowHeight(1));
    for (const auto &[altura, politica] :
         {std::pair{linhas + 4, Qt::ScrollBarAlwaysOff}, std::pair{linhas - 8, Qt::ScrollBarAlwaysOn},
          std::pair{linhas + 4, Qt::ScrollBarAlwaysOff}}) {
        // The frame, title row and any horizontal bar take the rest.
        for (int i = 0; i < 3 && g->viewport()->height() != altura; ++i) {
            g->setFixedHeight(g->height() + altura - g->viewport()->height());
            QTest::qWait(20);
        }
        QCOMPARE(g->viewport()->height(), altura);
        AjustaBarraRolagem(g, false);
        QCOMPARE(g->verticalScrollBarPolicy(), politica);
    }
    g->setMinimumHeight(0);
    g->setMaximumHeight(QWIDGETSIZE_MAX);
    const int larga = g->rowHeight(1);
    v->AdvSplitter2->setSizes({300, 980});
    QTRY_VERIFY(g->rowHeight(1) > larga);
}

QTEST_MAIN(TestComparacao)
#include "tst_comparacao.moc"

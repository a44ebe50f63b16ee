// The supersession chain: read both ways on a small catalogue with a chain
// of three, a loop of two and a substitute outside the market; shown in the
// part view with its links; the one-click comparison with the substitute
// and with the part replaced.

#include "ComposicaoComparacao.h"

#include "app/RotinasTexto.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "search/AreaAbas.h"
#include "search/TPecaTabSheet.h"
#include "views/CadeiaSubstituicao.h"
#include "views/PainelCadeiaSubstituicao.h"
#include "views/VistaComparacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// 21 → 22 → 23 (22 inactive), 24 also replaced by 21; 31 ⇄ 32; 41 → 42 → 43
// with 42 outside the Portuguese market. 21 and 22 share component 8.
void preparaCadeias(ComposicaoComparacao &c)
{
    c.peca(8, QStringLiteral("8970000008"), false);
    c.peca(9, QStringLiteral("8970000009"), false);
    c.peca(23, QStringLiteral("6000000023"));
    c.peca(22, QStringLiteral("6000000022"), true, QStringLiteral("NAO"), QStringLiteral("SIM"), 23);
    c.peca(21, QStringLiteral("6000000021"), true, QStringLiteral("SIM"), QStringLiteral("SIM"), 22);
    c.peca(24, QStringLiteral("6000000024"), true, QStringLiteral("SIM"), QStringLiteral("SIM"), 21);
    c.componentes(21, {8, 9});
    c.componentes(22, {8});
    c.peca(31, QStringLiteral("6000000031"));
    c.peca(32, QStringLiteral("6000000032"), true, QStringLiteral("SIM"), QStringLiteral("SIM"), 31);
    c.substituto(31, 32);
    c.peca(43, QStringLiteral("6000000043"));
    c.peca(42, QStringLiteral("6000000042"), true, QStringLiteral("SIM"), QStringLiteral("NAO"), 43);
    c.peca(41, QStringLiteral("6000000041"), true, QStringLiteral("SIM"), QStringLiteral("SIM"), 42);
}

QList<int> chaves(const QVector<EloSubstituicao> &elos)
{
    QList<int> r;
    for (const EloSubstituicao &e : elos)
        r << e.chave;
    return r;
}

} // namespace

class TestSubstituicao : public QObject
{
    Q_OBJECT
private slots:
    void cadeia_data();
    void cadeia();
    void painelDaPeca();
    void comparaComUmClique();
};

void TestSubstituicao::cadeia_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<int>("chave");
    QTest::addColumn<QList<int>>("anteriores");
    QTest::addColumn<int>("diretos");
    QTest::addColumn<QList<int>>("substitutos");
    QTest::addColumn<int>("ciclo");
    QTest::addColumn<QList<int>>("foraDoMercado");

    QTest::newRow("mais antiga") << "" << 24 << QList<int>{} << 0 << QList<int>{21, 22, 23} << 0
                                 << QList<int>{};
    QTest::newRow("do meio") << "" << 22 << QList<int>{21, 24} << 1 << QList<int>{23} << 0 << QList<int>{};
    QTest::newRow("mais nova") << "" << 23 << QList<int>{22, 21, 24} << 1 << QList<int>{} << 0
                               << QList<int>{};
    QTest::newRow("ciclo") << "" << 31 << QList<int>{32} << 1 << QList<int>{32} << 31 << QList<int>{};
    QTest::newRow("fora do mercado") << "" << 41 << QList<int>{} << 0 << QList<int>{42, 43} << 0
                                     << QList<int>{42};
    QTest::newRow("inglês sem mercado")
        << "_ING" << 41 << QList<int>{} << 0 << QList<int>{42, 43} << 0 << QList<int>{};
    QTest::newRow("sem cadeia") << "" << 2 << QList<int>{} << 0 << QList<int>{} << 0 << QList<int>{};
}

void TestSubstituicao::cadeia()
{
    QFETCH(QString, sufixo);
    QFETCH(int, chave);
    QFETCH(QList<int>, anteriores);
    QFETCH(int, diretos);
    QFETCH(QList<int>, substitutos);
    QFETCH(int, ciclo);
    QFETCH(QList<int>, foraDoMercado);
    ComposicaoComparacao c;
    preparaCadeias(c);
    const CadeiaSubstituicao cad = CadeiaSubstituicao::Le(c.dm->Banco, chave, sufixo);
    QCOMPARE(chaves(cad.anteriores), anteriores);
    QCOMPARE(cad.diretos, diretos);
    QCOMPARE(chaves(cad.substitutos), substitutos);
    QCOMPARE(cad.cicloPara, ciclo);
    QList<int> fora;
    for (const QVector<EloSubstituicao> *l : {&cad.anteriores, &cad.substitutos}) {
        for (const EloSubstituicao &e : *l) {
            if (!e.noMercado)
                fora << e.chave;
            QCOMPARE(e.ativo, e.chave != 22);
            QCOMPARE(e.descricao,
                     (sufixo.isEmpty() ? QStringLiteral("PEÇA ") : QStringLiteral("PART ")) + e.numTelka);
        }
    }
    QCOMPARE(fora, foraDoMercado);
}

void TestSubstituicao::painelDaPeca()
{
    ComposicaoComparacao c;
    preparaCadeias(c);
    PainelCadeiaSubstituicao *p = c.cadeia;

    // No chain: no panel.
    c.abas->AbrirPeca(2);
    QVERIFY(!p->pnlCadeiaSubst->isVisible());

    // The middle of the chain: one part before, one after, each a link; the
    // inactive part says so.
    c.abas->AbrirPeca(22);
    QVERIFY(p->pnlCadeiaSubst->isVisible());
    QVERIFY(p->lblCadeiaAnteriores->text().contains(QStringLiteral("href=\"21\"")));
    QVERIFY(p->lblCadeiaAnteriores->text().contains(FormataNumeroTelka(QStringLiteral("6000000024"))));
    QVERIFY(p->lblCadeiaSubstitutos->text().contains(QStringLiteral("href=\"23\"")));
    QVERIFY(!p->lblCadeiaSubstitutos->text().contains(QStringLiteral("inativo")));
    QVERIFY(p->btnComparaSubstituto->isVisible());
    QVERIFY(p->btnComparaAnterior->isVisible());
    emit p->lblCadeiaSubstitutos->linkActivated(QStringLiteral("23"));
    auto *aba = dynamic_cast<TPecaTabSheet *>(c.pagPrincipal->currentWidget());
    QVERIFY(aba);
    QCOMPARE(aba->Chave, 23);
    // The newest part: the whole chain behind it, nothing after it.
    QVERIFY(p->lblCadeiaAnteriores->isVisible());
    QVERIFY(!p->lblCadeiaSubstitutos->isVisible());
    QVERIFY(p->lblCadeiaAnteriores->text().contains(QStringLiteral("inativo")));
    QVERIFY(!p->btnComparaSubstituto->isVisible());

    // A loop ends where it comes back, and says so.
    c.abas->AbrirPeca(31);
    const QString volta = p->lblCadeiaSubstitutos->text();
    QVERIFY(volta.contains(QStringLiteral("href=\"32\"")));
    QVERIFY(volta.contains(QStringLiteral("volta a ") + FormataNumeroTelka(QStringLiteral("6000000031"))));

    // A substitute outside the market is listed without a link, the chain
    // goes on after it, and it cannot be compared.
    c.abas->AbrirPeca(41);
    const QString fora = p->lblCadeiaSubstitutos->text();
    QVERIFY(!fora.contains(QStringLiteral("href=\"42\"")));
    QVERIFY(
        fora.contains(FormataNumeroTelka(QStringLiteral("6000000042")) + QStringLiteral(" (não publicado")));
    QVERIFY(fora.contains(QStringLiteral("href=\"43\"")));
    QVERIFY(!p->btnComparaSubstituto->isVisible());
    const int abas = c.pagPrincipal->count();
    emit p->lblCadeiaSubstitutos->linkActivated(QStringLiteral("42"));
    QCOMPARE(c.pagPrincipal->count(), abas);
    QVERIFY(c.dialogos.boxes().isEmpty());
}

void TestSubstituicao::comparaComUmClique()
{
    ComposicaoComparacao c;
    preparaCadeias(c);
    VistaComparacao *v = c.comparacao;

    // The superseded part (21) left, its substitute (22, inactive) right.
    c.abas->AbrirPeca(21);
    QTest::mouseClick(c.cadeia->btnComparaSubstituto, Qt::LeftButton);
    QCOMPARE(c.pagPrincipal->currentWidget(), v->tabComparar);
    QCOMPARE(v->edtProduto1->text(), FormataNumeroTelka(QStringLiteral("6000000021")));
    QCOMPARE(v->edtProduto2->text(), FormataNumeroTelka(QStringLiteral("6000000022")));
    QCOMPARE(v->edtComparaDescricao2->text(), QStringLiteral("PEÇA 6000000022"));
    QCOMPARE(c.verdes(v->gridCompara1), QList<int>{8});
    QCOMPARE(c.verdes(v->gridCompara2), QList<int>{8});
    // The inactive product stays loaded when the focus moves on.
    v->edtProduto2->setFocus();
    v->edtProduto1->setFocus();
    QVERIFY(v->tComparaPeca2->isActive());
    QVERIFY(c.dialogos.boxes().isEmpty());

    // From the newest part: the part it replaced left, itself right.
    c.abas->AbrirPeca(22);
    QTest::mouseClick(c.cadeia->btnComparaAnterior, Qt::LeftButton);
    QCOMPARE(c.pagPrincipal->currentWidget(), v->tabComparar);
    QCOMPARE(v->edtProduto1->text(), FormataNumeroTelka(QStringLiteral("6000000021")));
    QCOMPARE(v->edtProduto2->text(), FormataNumeroTelka(QStringLiteral("6000000022")));
}

QTEST_MAIN(TestSubstituicao)
#include "tst_substituicao.moc"

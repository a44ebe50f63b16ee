// Layout routines on real widgets: centring, spreading, picture fitting,
// grid columns that fill the grid and the scroll bar shown only when needed.

#include "app/LocalTable.h"
#include "app/RotinasAmbiente.h"
#include "app/RotinasLayout.h"
#include "db/DatasetModel.h"
#include "i18n/Traduz.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

// Qt Test fixture for the layout routines; most cases build real widgets, and some show them so
// that viewport and scroll-bar sizes are real.
class tst_RotinasLayout : public QObject
{
    Q_OBJECT
private slots:
    void encaixaProporcional_data();
    void encaixaProporcional();
    void centralizaControle();
    void centralizaJanela();
    void distribuiControles();
    void ajustaColunasGrade();
    void ajustaBarraRolagem();
    void temBarraRolagem();
    void propriedades();
    void larguraTexto();
};

// Each row gives a picture size, a box size and the fitted size. In every row, the side that
// overflows the box by more sets the scale.
void tst_RotinasLayout::encaixaProporcional_data()
{
    QTest::addColumn<QSize>("imagem");
    QTest::addColumn<QSize>("caixa");
    QTest::addColumn<QSize>("esperado");
    // 800x600 overflows a 400x400 box by 400 in width and 200 in height, so width decides: 400
    // wide and 600*400/800 = 300 high.
    QTest::newRow("wide") << QSize(800, 600) << QSize(400, 400) << QSize(400, 300);
    // Height overflows by more here (200 against -100), so the height becomes 400 and the width
    // becomes 300*400/600 = 200.
    QTest::newRow("tall") << QSize(300, 600) << QSize(400, 400) << QSize(200, 400);
    QTest::newRow("square") << QSize(500, 500) << QSize(400, 400) << QSize(400, 400);
    // A small picture is scaled up too: width falls short by less (-300 against -350), so it fills
    // 400 and the height becomes 200.
    QTest::newRow("scaled up") << QSize(100, 50) << QSize(400, 400) << QSize(400, 200);
    QTest::newRow("half to even down") << QSize(8, 5) << QSize(4, 10) << QSize(4, 2); // 2.5 -> 2
    QTest::newRow("half to even up") << QSize(8, 7) << QSize(4, 10) << QSize(4, 4);   // 3.5 -> 4
    // Both sides overflow by 200, and the expected result is the box itself, not the 360x300 that
    // a plain smaller-ratio fit would give.
    QTest::newRow("equal excess") << QSize(600, 500) << QSize(400, 300) << QSize(400, 300);
    // A 0x0 picture must give 0x0 instead of dividing by its zero size.
    QTest::newRow("empty picture") << QSize(0, 0) << QSize(400, 300) << QSize(0, 0);
}

void tst_RotinasLayout::encaixaProporcional()
{
    QFETCH(QSize, imagem);
    QFETCH(QSize, caixa);
    QFETCH(QSize, esperado);
    QCOMPARE(EncaixaProporcional(imagem.width(), imagem.height(), caixa.width(), caixa.height()), esperado);
}

void tst_RotinasLayout::centralizaControle()
{
    QWidget pai;
    pai.resize(101, 50);
    QWidget filho(&pai);
    filho.setGeometry(3, 4, 21, 10);
    // The two flags choose the axes; only x moves here, so y keeps its 4.
    CentralizaControle(&filho, true, false);
    // 50.5 -> 50 and 10.5 -> 10 (halves to even)
    QCOMPARE(filho.pos(), QPoint(40, 4));
    CentralizaControle(&filho, false, true);
    // Vertical only this time: (50 - 10) / 2 = 20, and x keeps the 40 from the previous call.
    QCOMPARE(filho.pos(), QPoint(40, 20));
}

void tst_RotinasLayout::centralizaJanela()
{
    QWidget principal;
    principal.resize(800, 600);
    RegistraJanelaPrincipal(&principal);
    QWidget janela;
    janela.resize(200, 100);
    // A widget with no parent is centred on the registered main window: (800-200)/2 = 300 and
    // (600-100)/2 = 250.
    CentralizaControle(&janela);
    // The registration is cleared before the checks, so the global never points at this stack
    // widget after the test ends.
    RegistraJanelaPrincipal(nullptr);
    QCOMPARE(janela.pos(), QPoint(300, 250));
}

void tst_RotinasLayout::distribuiControles()
{
    QWidget pai;
    pai.resize(200, 100);
    // c is hidden below, so only a and b share the width; each counts its width plus one.
    QWidget a(&pai), b(&pai), c(&pai);
    a.setGeometry(0, 0, 20, 10);
    b.setGeometry(0, 0, 30, 10);
    c.setGeometry(7, 7, 40, 10);
    c.hide();
    // total 21 + 31 = 52; gap (200 - 52) / 3 = 49.33 -> 49
    DistribuiControles({&a, &b, &c}, false, false);
    QCOMPARE(a.x(), 49);
    // b starts after a's gap, a's 20 pixels plus one, then a second gap: 49 + 49 + 21 = 119.
    QCOMPARE(b.x(), 49 + 49 + 20 + 1);
    QCOMPARE(c.pos(), QPoint(7, 7)); // hidden: keeps its place
    // Vertical with centring on the other axis.
    DistribuiControles({&a, &b}, true, true);
    // total 22; gap (100 - 22) / 3 = 26
    QCOMPARE(a.y(), 26);
    QCOMPARE(b.y(), 26 + 26 + 10 + 1);
    // Centring on the other axis puts each widget in the middle of the 200-pixel width: (200-20)/2
    // = 90 for a and (200-30)/2 = 85 for b.
    QCOMPARE(a.x(), 90);
    QCOMPARE(b.x(), 85);
}

void tst_RotinasLayout::ajustaColunasGrade()
{
    LocalTable t;
    t.setFieldDefinitions({{"A", db::FieldDef::Kind::Text, 10},
                           {"B", db::FieldDef::Kind::Text, 10},
                           {"C", db::FieldDef::Kind::Text, 10}});
    t.createDataSet();
    db::DatasetModel model;
    model.setDataset(&t);
    model.setColumns({{"A", 10, "A"}, {"B", 10, "B"}, {"C", 10, "C"}});
    QTableView grade;
    grade.setModel(&model);
    grade.resize(500, 200);
    grade.setColumnWidth(0, 100);
    grade.setColumnWidth(1, 200);
    grade.setColumnWidth(2, 100);
    // The call runs before the view is shown, and the widths are expected to stay as set.
    AjustaColunasGrade(&grade); // not showing: nothing
    QCOMPARE(grade.columnWidth(1), 200);
    grade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grade));
    AjustaColunasGrade(&grade);
    const int disponivel = grade.viewport()->width();
    // Once shown, the three widths must add up exactly to the viewport width, so no rounding
    // remainder is left over.
    QCOMPARE(grade.columnWidth(0) + grade.columnWidth(1) + grade.columnWidth(2), disponivel);
    // The starting widths 100:200:100 must keep their 1:2 ratio between columns 0 and 1, within
    // two pixels of rounding.
    QVERIFY(qAbs(grade.columnWidth(1) - 2 * grade.columnWidth(0)) <= 2); // proportions kept
    // Because the widths fill the viewport exactly, no horizontal scroll bar appears.
    QVERIFY(!grade.horizontalScrollBar()->isVisible());
}

void tst_RotinasLayout::ajustaBarraRolagem()
{
    LocalTable t;
    t.setFieldDefinitions({{"A", db::FieldDef::Kind::Integer, 0}});
    t.createDataSet();
    db::DatasetModel model;
    model.setDataset(&t);
    model.setColumns({{"A", 10, "A"}});
    QWidget pai;
    pai.resize(400, 300);
    QTableView grade(&pai);
    grade.setModel(&model);
    grade.setGeometry(0, 0, 200, 200);
    pai.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pai));

    // An empty table fits in 200 pixels, so the vertical bar is switched off.
    AjustaBarraRolagem(&grade, true);
    QCOMPARE(grade.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Forty posted rows are more than 200 pixels of rows can show.
    for (int i = 0; i < 40; ++i) {
        t.append();
        t.setValue("A", i);
        t.post();
    }
    AjustaBarraRolagem(&grade, true);
    QCOMPARE(grade.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Turning the bar on widens the grid by 16 pixels, from 200 to 216.
    QCOMPARE(grade.width(), 216);
    AjustaBarraRolagem(&grade, true); // already shown: not widened twice
    // A second call while the bar is already on must not add the 16 pixels again.
    QCOMPARE(grade.width(), 216);
    while (t.recordCount() > 1)
        t.remove();
    AjustaBarraRolagem(&grade, true);
    QCOMPARE(grade.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With a single row left, the bar goes off and the grid shrinks back to its 200 pixels.
    QCOMPARE(grade.width(), 200);

    // A closed dataset is left alone.
    t.close();
    // The policy is forced on so that the next call can show it is left untouched while the
    // dataset is closed.
    grade.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AjustaBarraRolagem(&grade, true);
    QCOMPARE(grade.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void tst_RotinasLayout::temBarraRolagem()
{
    QScrollArea area;
    area.resize(100, 100);
    auto *conteudo = new QWidget;
    conteudo->resize(50, 50);
    area.setWidget(conteudo);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(!TemBarraRolagem(&area));
    conteudo->resize(500, 50);
    // QTRY_VERIFY polls, because the scroll area reacts to the content resize through the event
    // loop.
    QTRY_VERIFY(TemBarraRolagem(&area));
    QWidget simples;
    // A widget that is not a scroll area, and a null pointer, both give false.
    QVERIFY(!TemBarraRolagem(&simples));
    QVERIFY(!TemBarraRolagem(nullptr));
}

void tst_RotinasLayout::propriedades()
{
    QLabel origem("texto");
    origem.setObjectName("lblOrigem");
    origem.setAlignment(Qt::AlignRight);
    origem.setWordWrap(true);
    origem.setToolTip("dica");
    origem.setProperty("tag", 5); // dynamic: not a class property
    // The name lookup ignores letter case: "WordWrap" finds QLabel's wordWrap.
    QVERIFY(TemPropriedade(&origem, "WordWrap"));
    QVERIFY(TemPropriedade(&origem, "text"));
    // A dynamic property set with setProperty is not a class property, so it does not count.
    QVERIFY(!TemPropriedade(&origem, "tag"));
    QVERIFY(!TemPropriedade(&origem, "naoExiste"));

    QLabel destino;
    destino.setObjectName("lblDestino");
    CopiaPropriedades(&origem, &destino);
    // objectName is not copied; the target keeps its own name.
    QCOMPARE(destino.objectName(), QString("lblDestino"));
    QCOMPARE(destino.text(), QString("texto"));
    QCOMPARE(destino.alignment(), Qt::Alignment(Qt::AlignRight));
    QVERIFY(destino.wordWrap());
    QCOMPARE(destino.toolTip(), QString("dica"));
    // Only the properties the target has.
    QWidget simples;
    CopiaPropriedades(&origem, &simples);
    // A plain QWidget has toolTip but no text or alignment, and copying onto it still carries the
    // properties the two share.
    QCOMPARE(simples.toolTip(), QString("dica"));
}

void tst_RotinasLayout::larguraTexto()
{
    QFont fonte;
    QVERIFY(LarguraTexto("MMMM", fonte) > LarguraTexto("M", fonte));
    // An empty string measures zero; longer text measures wider in the same font.
    QCOMPARE(LarguraTexto("", fonte), 0);
    // MouseSobre is expected to give false for a null widget.
    QVERIFY(!MouseSobre(nullptr));
}

QTEST_MAIN(tst_RotinasLayout)
#include "tst_rotinaslayout.moc"

// Zoom, pan and full screen of the exploded figure on the real part view:
// the callouts stay on their stored places at every scale and position,
// keep their clicks and the selection's pan, and fitting gives back the
// figure's ordinary geometry.

#include "ComposicaoPeca.h"

#include "app/RotinasLayout.h"
#include "db/Dataset.h"
#include "search/TPecaTabSheet.h"
#include "views/DadosPeca.h"
#include "views/FiguraPeca.h"
#include "views/ImagemVista.h"
#include "views/PainelPeca.h"
#include "views/TPnlIndex.h"
#include "views/VistaPeca.h"
#include "views/ZoomFigura.h"

#include <QApplication>
#include <QFrame>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace {

// Part 1 with a 974 x 940 figure on a 603 x 483 page: fitted, the panel is
// 500 x 483 at (52, 0) and the callouts are placed for that size.
PainelPeca *abreFigura(ComposicaoPeca &c)
{
    c.executaImg("UPDATE IMG_PECA SET FIGURA_DETALHADA = :P1 WHERE CHAVE_PECA = 1",
                 {ComposicaoPeca::figura(974, 940)});
    c.executa("UPDATE MONTAGEM_FIGURA SET X = 100, Y = 50 WHERE CHAVE = 1");
    // A sub-assembly component with its own callout (Top 200, Left 300).
    c.executa(
        "INSERT INTO MONTAGEM (CHAVE, CHAVE_PECA, CHAVE_PECA_FILHA, QTDE, ORDEM) VALUES (3, 1, 2, 1, 4)");
    c.executa("INSERT INTO MONTAGEM_FIGURA (CHAVE, CHAVE_PECA, CHAVE_MONTAGEM, X, Y, TEXTO) "
              "VALUES (4, 1, 3, 200, 300, '4')");
    c.vista->AbrirPeca(1);
    PainelPeca *p = c.vista->painel();
    p->pagDetPeca->setCurrentWidget(p->tabVista);
    p->tabVista->resize(603, 483);
    return p;
}

// Where a callout stored at (left, top) lands on a panel of that size.
QPoint lugar(int left, int top, QSize painel)
{
    const QSize ref = EncaixaProporcional(974, 940, 487, 470);
    const QSize atual = EncaixaProporcional(974, 940, painel.width(), painel.height());
    return {int(std::floor(double(left) * atual.width() / ref.width())),
            int(std::floor(double(top) * atual.height() / ref.height()))};
}

QPoint naPagina(QWidget *w, PainelPeca *p)
{
    return w->mapTo(p->tabVista, QPoint(0, 0));
}

void roda(QWidget *alvo, QPoint local, int graus, Qt::KeyboardModifiers teclas)
{
    QWheelEvent e(QPointF(local), QPointF(alvo->mapToGlobal(local)), QPoint(), QPoint(0, graus * 8),
                  Qt::NoButton, teclas, Qt::NoScrollPhase, false);
    QApplication::sendEvent(alvo, &e);
}

// A mouse event on the picture at a point of the page (the screen point
// stays where the pointer is while the drawing moves under it).
void mouse(PainelPeca *p, QEvent::Type tipo, QPoint pagina, Qt::MouseButtons botoes)
{
    QWidget *alvo = p->imgVistaX;
    QMouseEvent e(tipo, QPointF(alvo->mapFrom(p->tabVista, pagina)),
                  QPointF(p->tabVista->mapToGlobal(pagina)),
                  tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botoes, Qt::NoModifier);
    QApplication::sendEvent(alvo, &e);
}

} // namespace

class TestFiguraZoom : public QObject
{
    Q_OBJECT
private slots:
    void posicoesAoZoomEAoArrastar();
    void cliquesAmpliada();
    void ajusteRestaura();
    void selecaoForaDeVista();
    void telaCheia();
};

void TestFiguraZoom::posicoesAoZoomEAoArrastar()
{
    ComposicaoPeca c;
    PainelPeca *p = abreFigura(c);
    ZoomFigura *z = c.vista->figura()->zoom();
    QCOMPARE(p->pnlVista->geometry(), QRect(52, 0, 500, 483));
    QCOMPARE(naPagina(c.chamada(1), p), QPoint(52, 0) + QPoint(51, 102));

    // 2x around a page point: that point of the drawing stays put.
    const QPoint ponto(302, 241);
    z->defineZoom(2.0, ponto);
    QCOMPARE(p->pnlVista->size(), QSize(1000, 966));
    QCOMPARE(p->pnlVista->pos(), QPoint(302 - 500, 241 - qRound(241.0 / 483 * 966)));
    for (int chave : {1, 4}) {
        TPnlIndex *ch = c.chamada(chave);
        QCOMPARE(naPagina(ch, p),
                 p->pnlVista->pos() + lugar(ch->LeftOriginal, ch->TopOriginal, p->pnlVista->size()));
        QCOMPARE(ch->size(), QSize(26, 22));
    }

    // A drag moves the drawing and its callouts together.
    const QPoint antes = naPagina(c.chamada(4), p);
    const QPoint inicio(300, 200);
    mouse(p, QEvent::MouseButtonPress, inicio, Qt::LeftButton);
    mouse(p, QEvent::MouseMove, inicio + QPoint(30, 40), Qt::LeftButton);
    mouse(p, QEvent::MouseMove, inicio + QPoint(50, 60), Qt::LeftButton);
    mouse(p, QEvent::MouseButtonRelease, inicio + QPoint(50, 60), Qt::NoButton);
    QCOMPARE(naPagina(c.chamada(4), p), antes + QPoint(50, 60));
    // Dragged far, the drawing stops at its edge: no empty margin.
    z->desloca(QPoint(5000, 5000));
    QCOMPARE(p->pnlVista->pos(), QPoint(0, 0));
    QCOMPARE(naPagina(c.chamada(1), p), lugar(50, 100, QSize(1000, 966)));

    // Ctrl+wheel zooms one step around the pointer; the plain wheel does not.
    z->defineZoom(1.0);
    QWidget *img = p->imgVistaX;
    const QPoint sob = img->mapFrom(p->tabVista, ponto);
    roda(img, sob, 15, Qt::NoModifier);
    QCOMPARE(z->zoom(), 1.0);
    roda(img, sob, 15, Qt::ControlModifier);
    QCOMPARE(z->zoom(), ZoomFigura::kPasso);
    QCOMPARE(p->pnlVista->width(), qRound(500 * ZoomFigura::kPasso));
    QVERIFY(std::abs(p->pnlVista->x() - (302 - 0.5 * p->pnlVista->width())) <= 1);
    roda(img, sob, -15, Qt::ControlModifier);
    QCOMPARE(p->pnlVista->geometry(), QRect(52, 0, 500, 483));
}

void TestFiguraZoom::cliquesAmpliada()
{
    ComposicaoPeca c;
    PainelPeca *p = abreFigura(c);
    ZoomFigura *z = c.vista->figura()->zoom();
    z->defineZoom(2.0, naPagina(c.chamada(4), p));
    QVERIFY(p->tabVista->rect().contains(QRect(naPagina(c.chamada(4), p), QSize(13, 11))));
    db::Dataset *comp = c.vista->dados()->tPecaMontagem;
    comp->moveTo(0);
    QTest::mouseClick(c.chamada(4), Qt::LeftButton);
    QCOMPARE(comp->fieldByName("CHAVE").asInteger(), 3);
    QVERIFY(c.chamada(4)->font().bold());
    QVERIFY(c.vista->figura()->TimerPisca->isActive());
    // A click on a callout is no drag: the figure stays where it was.
    const QPoint pos = p->pnlVista->pos();
    QCOMPARE(z->zoom(), 2.0);

    QWidget *primeira = c.pagPrincipal->currentWidget();
    QTest::mouseDClick(c.chamada(4), Qt::LeftButton);
    QCOMPARE(p->pnlVista->pos(), pos);
    QTRY_VERIFY(c.pagPrincipal->currentWidget() != primeira);
    auto *aba = dynamic_cast<TPecaTabSheet *>(c.pagPrincipal->currentWidget());
    QVERIFY(aba);
    QCOMPARE(aba->Chave, 2);
}

void TestFiguraZoom::ajusteRestaura()
{
    ComposicaoPeca c;
    PainelPeca *p = abreFigura(c);
    ZoomFigura *z = c.vista->figura()->zoom();
    const QRect ajustado = p->pnlVista->geometry();
    const QPoint chamada = c.chamada(1)->pos();

    // Double-click on the empty drawing.
    z->defineZoom(3.0, QPoint(100, 100));
    z->desloca(QPoint(-40, 25));
    QTest::mouseDClick(p->imgVistaX, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(z->zoom(), 1.0);
    QCOMPARE(p->pnlVista->geometry(), ajustado);
    QCOMPARE(c.chamada(1)->pos(), chamada);
    QCOMPARE(c.chamada(1)->size(), QSize(13, 11));
    QCOMPARE(c.chamada(1)->font().pixelSize(), p->pnlIndex->font().pixelSize());

    // The keys: "+" and "-" step, "0" fits; below the fit the callouts keep
    // their size and the drawing is centred.
    QTest::keyClick(p->tabVista, Qt::Key_Plus);
    QCOMPARE(z->zoom(), ZoomFigura::kPasso);
    QTest::keyClick(p->tabVista, Qt::Key_Plus);
    QTest::keyClick(p->tabVista, Qt::Key_Plus);
    QCOMPARE(z->zoom(), 2.0);
    QCOMPARE(p->pnlVista->size(), QSize(1000, 966));
    QTest::keyClick(p->tabVista, Qt::Key_0);
    QCOMPARE(p->pnlVista->geometry(), ajustado);
    QTest::keyClick(p->tabVista, Qt::Key_Minus);
    QCOMPARE(z->zoom(), 1 / ZoomFigura::kPasso);
    QCOMPARE(p->pnlVista->size(), QSize(qRound(500 / ZoomFigura::kPasso), qRound(483 / ZoomFigura::kPasso)));
    QCOMPARE(p->pnlVista->geometry().center().x(), p->tabVista->rect().center().x());
    QCOMPARE(c.chamada(1)->size(), QSize(13, 11));
    QCOMPARE(c.chamada(1)->pos(), lugar(50, 100, p->pnlVista->size()));
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(p->tabVista, Qt::Key_Minus);
    QCOMPARE(z->zoom(), ZoomFigura::kZoomMinimo);
    QTest::keyClick(p->tabVista, Qt::Key_0);
    QCOMPARE(p->pnlVista->geometry(), ajustado);

    // A resize of the page fits the figure to the new page.
    z->defineZoom(2.0);
    p->tabVista->resize(700, 483);
    QCOMPARE(z->zoom(), 1.0);
    QCOMPARE(p->pnlVista->size(), QSize(500, 483));
}

void TestFiguraZoom::selecaoForaDeVista()
{
    ComposicaoPeca c;
    PainelPeca *p = abreFigura(c);
    ZoomFigura *z = c.vista->figura()->zoom();
    z->defineZoom(4.0, QPoint(0, 0));
    QVERIFY(!p->tabVista->rect().contains(QRect(naPagina(c.chamada(4), p), QSize(13, 11))));
    db::Dataset *comp = c.vista->dados()->tPecaMontagem;
    QVERIFY(comp->locate(QStringLiteral("CHAVE"), 3));
    QVERIFY(p->tabVista->rect().contains(QRect(naPagina(c.chamada(4), p), QSize(13, 11))));
    QCOMPARE(z->zoom(), 4.0);
    QVERIFY(c.vista->figura()->TimerPisca->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!c.vista->figura()->TimerPisca->isActive(), 3000);
    QVERIFY(c.chamada(4)->isVisible());

    // At the fitted zoom nothing moves, as before.
    z->defineZoom(1.0);
    const QRect ajustado = p->pnlVista->geometry();
    QVERIFY(comp->locate(QStringLiteral("CHAVE"), 1));
    QCOMPARE(p->pnlVista->geometry(), ajustado);
}

void TestFiguraZoom::telaCheia()
{
    ComposicaoPeca c;
    PainelPeca *p = abreFigura(c);
    ZoomFigura *z = c.vista->figura()->zoom();
    const QRect ajustado = p->pnlVista->geometry();
    QVERIFY(z->btnTelaCheia->isVisible());
    QTest::mouseClick(z->btnTelaCheia, Qt::LeftButton);
    QVERIFY(z->telaCheia());
    QWidget *tela = p->pnlVista->window();
    QCOMPARE(tela->objectName(), QStringLiteral("frmFiguraTelaCheia"));
    QVERIFY(tela->isFullScreen());
    QCOMPARE(p->pnlVista->size(), EncaixaProporcional(974, 940, tela->width(), tela->height()));
    QCOMPARE(c.chamada(1)->pos(), lugar(50, 100, p->pnlVista->size()));
    // The callouts keep their clicks there.
    db::Dataset *comp = c.vista->dados()->tPecaMontagem;
    QTest::mouseClick(c.chamada(4), Qt::LeftButton);
    QCOMPARE(comp->fieldByName("CHAVE").asInteger(), 3);
    QTest::keyClick(tela, Qt::Key_Plus);
    QCOMPARE(z->zoom(), ZoomFigura::kPasso);

    QTest::keyClick(tela, Qt::Key_Escape);
    QVERIFY(!z->telaCheia());
    QVERIFY(!tela->isVisible());
    QCOMPARE(p->pnlVista->parentWidget(), p->tabVista);
    QCOMPARE(p->pnlVista->geometry(), ajustado);
    QCOMPARE(c.chamada(1)->pos(), QPoint(51, 102));
    QVERIFY(p->pnlVista->isVisible());
}

QTEST_MAIN(TestFiguraZoom)
#include "tst_figurazoom.moc"

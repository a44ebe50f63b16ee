// The part view and its exploded figure on the real workspace, widgets and
// engine: opening, the tab record, kit and sold-separately rules, callout
// placement, marking and blinking, clicks both ways, and the user's place
// kept across tab switches.

#include "ComposicaoPeca.h"

#include "app/RotinasTexto.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/TPecaTabSheet.h"
#include "views/CoresVista.h"
#include "views/DadosPeca.h"
#include "views/FiguraPeca.h"
#include "views/GradeVista.h"
#include "views/ImagemDados.h"
#include "views/PainelPeca.h"
#include "views/PnlImagemDet.h"
#include "views/RotinasVistas.h"
#include "views/TPnlIndex.h"
#include "views/VistaPeca.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// Part 1 gets a sub-assembly component (part 2) with its own callout, and
// its loose item names the kit it belongs to.
void preparaParte1(ComposicaoPeca &c)
{
    c.executa(
        "INSERT INTO MONTAGEM (CHAVE, CHAVE_PECA, CHAVE_PECA_FILHA, QTDE, ORDEM) VALUES (3, 1, 2, 1, 4)");
    c.executa("INSERT INTO MONTAGEM_FIGURA (CHAVE, CHAVE_PECA, CHAVE_MONTAGEM, X, Y, TEXTO) "
              "VALUES (4, 1, 3, 200, 300, '4')");
    c.executa("UPDATE MONTAGEM_FIGURA SET CHAVE_PECAS_REPAROS = 1 WHERE CHAVE = 3");
}

// Enough components on part 1 that its list needs a scroll bar in a window
// of ordinary height.
void muitosComponentes(ComposicaoPeca &c)
{
    for (int k = 10; k < 40; ++k)
        c.executa(QStringLiteral("INSERT INTO MONTAGEM (CHAVE, CHAVE_PECA, CHAVE_PECA_FILHA, QTDE, ORDEM) "
                                 "VALUES (%1, 1, 5, 1, %1)")
                      .arg(k));
}

// The grid's columns fill its visible width exactly.
bool colunasPreenchem(QTableView *g)
{
    int soma = 0;
    for (int i = 0; i < g->model()->columnCount(); ++i)
        soma += g->isColumnHidden(i) ? 0 : g->columnWidth(i);
    return soma == g->viewport()->width();
}

QString num(const char *n)
{
    return FormataNumeroTelka(QString::fromLatin1(n));
}

} // namespace

class TestVistaPeca : public QObject
{
    Q_OBJECT
private slots:
    void vendidoNoMercado_data();
    void vendidoNoMercado();
    void abreParte();
    void figuraGuardadaNuncaAparece();
    void impressoraAo1024EmEspanhol_data();
    void impressoraAo1024EmEspanhol();
    void naoPublicada();
    void substitutoAbreOutraParte();
    void posicionaChamadas_data();
    void posicionaChamadas();
    void reparoEAvulsos_data();
    void reparoEAvulsos();
    void chamadasSeguemALista_data();
    void chamadasSeguemALista();
    void selecaoPiscaEClique();
    void duploCliqueAbreSubconjunto();
    void trocaDeAbasRestaura();
    void informativoAbrePdf();
    void colunaEsquerdaEDivisor();
    void barrasDeRolagemAposRedimensionar();
};

void TestVistaPeca::vendidoNoMercado_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("abr");
    QTest::addColumn<QString>("ala");
    QTest::addColumn<bool>("vendido");
    QTest::newRow("pt sim") << ""
                            << "SIM"
                            << "NAO" << true;
    QTest::newRow("pt não") << ""
                            << "NAO"
                            << "SIM" << false;
    QTest::newRow("pt minúsculas") << ""
                                   << "sim"
                                   << "SIM" << false;
    QTest::newRow("es sim") << "_ESP"
                            << "NAO"
                            << "SIM" << true;
    QTest::newRow("es não") << "_ESP"
                            << "SIM"
                            << "NAO" << false;
    QTest::newRow("en nunca") << "_ING"
                              << "SIM"
                              << "SIM" << false;
}

void TestVistaPeca::vendidoNoMercado()
{
    QFETCH(QString, sufixo);
    QFETCH(QString, abr);
    QFETCH(QString, ala);
    QFETCH(bool, vendido);
    SufixoIdioma() = sufixo;
    QCOMPARE(VendidoNoMercado(abr, ala), vendido);
    SufixoIdioma() = QString();
}

void TestVistaPeca::abreParte()
{
    ComposicaoPeca c;
    c.executa("UPDATE PECA SET COMPLEMENTO_SUBGRUPO = 'COM ALAVANCA', INFOTEC = :P1 WHERE CHAVE = 1",
              {QByteArray("{\\rtf1\\ansi Press\\'e3o {\\b m\\'e1xima}\\par 10 bar}")});
    c.vista->AbrirPeca(1);
    auto *aba = qobject_cast<QWidget *>(c.pagPrincipal->currentWidget());
    auto *peca = dynamic_cast<TPecaTabSheet *>(aba);
    QVERIFY(peca);
    PainelPeca *p = c.vista->painel();
    QCOMPARE(peca->Descricao, QStringLiteral("VÁLVULA DE PEDAL - COM ALAVANCA"));
    QVERIFY(peca->FiguraReal);
    QCOMPARE(peca->Figura.size(), QSize(600, 580));
    QCOMPARE(c.pagPrincipal->tabText(c.pagPrincipal->indexOf(aba)), num("4613180010"));
    QCOMPARE(p->edtPecaPartNumber->text(), num("4613180010"));
    QVERIFY(p->pnlPeca->isVisible());
    QCOMPARE(p->pnlPeca->parentWidget(), aba);
    // Sold in ABR, no substitute: no notice.
    QVERIFY(!p->pnlSubst->isVisible());
    QVERIFY(!p->mObsPeca->isHidden());
    QCOMPARE(p->mObsPeca->toPlainText(), QStringLiteral("Aplicação com pedal suspenso."));
    QVERIFY(!p->mInfoTec->isHidden());
    QCOMPARE(p->mInfoTec->toPlainText(), QStringLiteral("Pressão máxima\n10 bar"));
    // Notes and bulletins turn their tabs red.
    QCOMPARE(p->tabPecaObservacoes->property("corAba").value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(p->tabInfoPeca->property("corAba").value<QColor>(), QColor(255, 0, 0));
    // New tab: first rows, first page, kit mode.
    QCOMPARE(p->pagDetPeca->currentIndex(), 0);
    QVERIFY(!p->ckAvulsos->isChecked());
    QCOMPARE(c.vista->dados()->tPecaMontagem->currentRow(), 0);
    QCOMPARE(PnlIndices(p->pnlVista).size(), 3);
    QCOMPARE(c.chamada(1)->text(), QStringLiteral("1"));
    QCOMPARE(c.chamada(3)->text(), QStringLiteral("3"));
    QCOMPARE(c.chamada(2)->toolTip(), QStringLiteral("Produto não vendido separadamente"));
    QCOMPARE(c.chamada(1)->toolTip(), QStringLiteral("Produto vendido separadamente"));
    QVERIFY(c.chamada(1)->objectName().startsWith(QStringLiteral("XpnlIndex")));

    // Re-opening shows the same tab; the kit to select is ignored.
    const int abas = c.pagPrincipal->count();
    c.vista->AbrirPeca(1, false, 1, 5);
    QCOMPARE(c.pagPrincipal->count(), abas);
    QCOMPARE(c.pagPrincipal->currentWidget(), aba);
}

void TestVistaPeca::figuraGuardadaNuncaAparece()
{
    ComposicaoPeca c;
    c.janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(c.janela));
    c.executa("UPDATE MONTAGEM_FIGURA SET X = 0, Y = 0 WHERE CHAVE = 1");
    c.vista->AbrirPeca(1);
    PainelPeca *p = c.vista->painel();
    QVERIFY(!p->imgDBFigura->imagem().isNull());
    QVERIFY(!p->imgDBFigura->isVisible());
    QVERIFY(p->imgDBFigura->toolTip().isEmpty());
    // The callout at the top left takes the click, not the holder.
    TPnlIndex *chamada = c.chamada(1);
    QVERIFY(chamada->isVisible());
    const QPoint centro = chamada->mapTo(p->tabVista, chamada->rect().center());
    QWidget *alvo = p->tabVista->childAt(centro);
    QVERIFY(alvo == chamada || chamada->isAncestorOf(alvo));
    // Showing the page again does not bring it back either.
    p->imgDBFigura->show();
    QVERIFY(!p->imgDBFigura->isVisible());
}

void TestVistaPeca::impressoraAo1024EmEspanhol_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::newRow("pt") << "";
    QTest::newRow("es") << "_ESP";
    QTest::newRow("en") << "_ING";
}

// At 1024 x 680 the detail tabs stay within their column in every language
// and the print icon stays in sight.
void TestVistaPeca::impressoraAo1024EmEspanhol()
{
    QFETCH(QString, sufixo);
    ComposicaoPeca c(sufixo);
    c.janela->resize(1024, 680);
    c.janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(c.janela));
    c.vista->AbrirPeca(1);
    PainelPeca *p = c.vista->painel();
    QTRY_VERIFY(p->imgImprimirPeca->isVisible());
    // The tabs do not widen the page control past its column (or its
    // design minimum, which the right scroll box scrolls to).
    QWidget *visivel = p->ScrollPeca2->viewport();
    QVERIFY2(p->pagDetPeca->width() <= std::max(visivel->width(), int(PainelPeca::kLarguraMinimaDetalhe)),
             qPrintable(QString::number(p->pagDetPeca->width())));
    p->ScrollPeca2->ensureWidgetVisible(p->imgImprimirPeca, 0, 0);
    const QRect icone(p->imgImprimirPeca->mapTo(visivel, QPoint(0, 0)), p->imgImprimirPeca->size());
    QVERIFY2(visivel->rect().contains(icone),
             qPrintable(QStringLiteral("%1,%2 in %3").arg(icone.x()).arg(icone.y()).arg(visivel->width())));
}

void TestVistaPeca::naoPublicada()
{
    ComposicaoPeca c;
    auto contagem = [&c] {
        db::Dataset q(c.dm->Banco);
        q.setSelectSql("SELECT COALESCE(SUM(CLICKS), 0) N FROM CLICKS WHERE CHAVE_PRODUTO = 3");
        q.open();
        return q.fieldByName("N").asInteger();
    };
    const int abas = c.pagPrincipal->count();
    c.vista->AbrirPeca(3); // VÁLVULA RELÉ is not published for ABR
    QCOMPARE(c.pagPrincipal->count(), abas);
    QCOMPARE(c.dialogos.boxes().size(), 1);
    QCOMPARE(c.dialogos.boxes()[0].caption, QStringLiteral("Atenção"));
    QCOMPARE(c.dialogos.boxes()[0].text,
             QStringLiteral("Produto não publicado ou não atende a este mercado."));
    QCOMPARE(contagem(), 1);
}

void TestVistaPeca::substitutoAbreOutraParte()
{
    ComposicaoPeca c;
    c.vista->AbrirPeca(6); // inactive, replaced by part 1: opens all the same
    PainelPeca *p = c.vista->painel();
    QVERIFY(p->pnlSubst->isVisible());
    QCOMPARE(p->lblSubstDescont->text(), QStringLiteral("PRODUTO SUBSTITUÍDO POR ") + num("4613180010"));
    QCOMPARE(p->lblSubstDescont->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(p->lblSubstDescont, Qt::LeftButton);
    auto *aba = dynamic_cast<TPecaTabSheet *>(c.pagPrincipal->currentWidget());
    QVERIFY(aba);
    QCOMPARE(aba->Chave, 1);

    // Part 5 is published but not sold in ALA: Spanish shows the notice
    // without a link.
    ComposicaoPeca es(QStringLiteral("_ESP"));
    es.vista->AbrirPeca(5);
    PainelPeca *pe = es.vista->painel();
    QVERIFY(pe->pnlSubst->isVisible());
    QCOMPARE(pe->lblSubstDescont->text(), Traduz(QStringLiteral("PRODUTO NÃO COMERCIALIZADO")));
    QVERIFY(pe->lblSubstDescont->toolTip().isEmpty());
}

void TestVistaPeca::posicionaChamadas_data()
{
    QTest::addColumn<QSize>("figura");
    QTest::addColumn<QSize>("painel");
    QTest::addColumn<QPoint>("posPainel");
    QTest::addColumn<QPoint>("chamada");
    // 940 - 483 > 974 - 603: height 483, width nint(974 / 940 * 483) = 500;
    // reference 487 x 470: Left floor(50 * 500 / 487), Top floor(100 * 483 / 470).
    QTest::newRow("974x940") << QSize(974, 940) << QSize(500, 483) << QPoint(52, 0) << QPoint(51, 102);
    // Smaller than the page: enlarged past its width (724.5 to even), the
    // panel centred and clipped; reference 487 x 325.
    QTest::newRow("300x200") << QSize(300, 200) << QSize(724, 483) << QPoint(-60, 0) << QPoint(74, 148);
}

void TestVistaPeca::posicionaChamadas()
{
    QFETCH(QSize, figura);
    QFETCH(QSize, painel);
    QFETCH(QPoint, posPainel);
    QFETCH(QPoint, chamada);
    ComposicaoPeca c;
    c.executaImg("UPDATE IMG_PECA SET FIGURA_DETALHADA = :P1 WHERE CHAVE_PECA = 1",
                 {ComposicaoPeca::figura(figura.width(), figura.height())});
    c.executa("UPDATE MONTAGEM_FIGURA SET X = 100, Y = 50 WHERE CHAVE = 1");
    c.executa("UPDATE MONTAGEM_FIGURA SET X = -5, Y = -9 WHERE CHAVE = 2");
    c.vista->AbrirPeca(1);
    PainelPeca *p = c.vista->painel();
    p->tabVista->resize(603, 483);
    QCOMPARE(p->pnlVista->size(), painel);
    QCOMPARE(p->pnlVista->pos(), posPainel);
    QCOMPARE(c.chamada(1)->pos(), chamada);
    // Negative stored places sit at 0 at every scale.
    QCOMPARE(c.chamada(2)->pos(), QPoint(0, 0));
    QCOMPARE(c.chamada(1)->size(), QSize(13, 11));
    QVERIFY(c.chamada(1)->isVisible());
}

void TestVistaPeca::reparoEAvulsos_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<bool>("avulsos");
    QTest::addColumn<QStringList>("numeros");
    QTest::addColumn<QList<int>>("coloridas");
    // Rows: item 1 piston (sold in ABR), item 2 spring (sold nowhere), item
    // 3 the loose spring of the kit, item 4 a sub-assembly outside the kit.
    const QStringList kit{num("8972030010"), num("8972030020"), num("8972030020"), QString()};
    // The loose spring of the kit is green in the list: its callout too.
    QTest::newRow("pt kit") << "" << false << kit << QList<int>{1, 2, 3};
    QTest::newRow("en kit") << "_ING" << false << kit << QList<int>{1, 2, 3};
    QTest::newRow("pt avulsos") << "" << true << QStringList{num("8972030010"), "", "", num("4721950030")}
                                << QList<int>{1, 4};
    QTest::newRow("en avulsos") << "_ING" << true << QStringList{"", "", "", num("4721950030")}
                                << QList<int>{4};
}

void TestVistaPeca::reparoEAvulsos()
{
    QFETCH(QString, sufixo);
    QFETCH(bool, avulsos);
    QFETCH(QStringList, numeros);
    QFETCH(QList<int>, coloridas);
    ComposicaoPeca c(sufixo);
    preparaParte1(c);
    c.vista->AbrirPeca(1);
    PainelPeca *p = c.vista->painel();
    if (avulsos)
        QTest::mouseClick(p->ckAvulsos, Qt::LeftButton, {}, QPoint(4, p->ckAvulsos->height() / 2));
    QCOMPARE(p->ckAvulsos->isChecked(), avulsos);
    QCOMPARE(dynamic_cast<TPecaTabSheet *>(c.pagPrincipal->currentWidget())->Avulsos, avulsos);
    QCOMPARE(c.numerosComponentes(), numeros);

    const QColor cor = avulsos ? Cores().CorAvulso : Cores().CorReparo;
    for (int chave : {1, 2, 3, 4}) {
        TPnlIndex *ch = c.chamada(chave);
        QVERIFY(ch);
        QCOMPARE(ch->corFundo(), coloridas.contains(chave) ? cor : QColor(Qt::white));
    }
    // Rows coloured like their callouts; the selected row keeps its marks.
    auto *m = p->gridPecaComponentes->model();
    for (int linha = 1; linha < 4; ++linha) {
        const bool colorida = avulsos ? !numeros[linha].isEmpty() : !numeros[linha].isEmpty();
        QCOMPARE(m->index(linha, 3).data(Qt::BackgroundRole).value<QColor>(),
                 colorida ? cor : QColor(Qt::white));
    }
    QCOMPARE(m->index(0, 3).data(Qt::ForegroundRole).value<QColor>(), Cores().CorFonteSelecionada);
    QVERIFY(m->index(0, 3).data(Qt::FontRole).value<QFont>().bold());
    // The kit row: kit colour in kit mode, white in loose mode.
    QCOMPARE(p->gridPecaReparos->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
             avulsos ? QColor(Qt::white) : Cores().CorReparo);
    // The sub-assembly's icon and its hint.
    QVERIFY(!m->index(3, 2).data(Qt::DecorationRole).isNull());
    QVERIFY(m->index(0, 2).data(Qt::DecorationRole).isNull());
}

void TestVistaPeca::chamadasSeguemALista_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<bool>("avulsos");
    // Rows the list colours: in English nothing is sold separately but the
    // sub-assembly (item 4).
    QTest::addColumn<int>("linhas");
    QTest::newRow("pt kit") << "" << false << 4;
    QTest::newRow("pt avulsos") << "" << true << 5;
    QTest::newRow("es kit") << "_ESP" << false << 4;
    QTest::newRow("es avulsos") << "_ESP" << true << 5;
    QTest::newRow("en kit") << "_ING" << false << 4;
    QTest::newRow("en avulsos") << "_ING" << true << 1;
}

// Every component row the list colours has its callouts in the same colour,
// and no other callout is coloured: a kit part that appears twice in the
// assembly (item 5 repeats the piston of item 1) and a loose kit item sold
// separately (the spring, item 3, without a montage row).
void TestVistaPeca::chamadasSeguemALista()
{
    QFETCH(QString, sufixo);
    QFETCH(bool, avulsos);
    QFETCH(int, linhas);
    ComposicaoPeca c(sufixo);
    preparaParte1(c);
    c.executa(
        "INSERT INTO MONTAGEM (CHAVE, CHAVE_PECA, CHAVE_PECA_FILHA, QTDE, ORDEM) VALUES (4, 1, 4, 1, 5)");
    c.executa("INSERT INTO MONTAGEM_FIGURA (CHAVE, CHAVE_PECA, CHAVE_MONTAGEM, X, Y, TEXTO) "
              "VALUES (5, 1, 4, 250, 150, '5')");
    c.executa("UPDATE PECA SET VENDAS_ABR = 'SIM', VENDAS_ALA = 'SIM' WHERE CHAVE = 5");
    c.vista->AbrirPeca(1);
    PainelPeca *p = c.vista->painel();
    if (avulsos)
        QTest::mouseClick(p->ckAvulsos, Qt::LeftButton, {}, QPoint(4, p->ckAvulsos->height() / 2));
    QCOMPARE(p->ckAvulsos->isChecked(), avulsos);

    db::Dataset *t = c.vista->dados()->tPecaMontagem;
    auto *m = p->gridPecaComponentes->model();
    const int atual = t->currentRow();
    const QColor cor = avulsos ? Cores().CorAvulso : Cores().CorReparo;
    QSet<TPnlIndex *> coloridas;
    int linhasColoridas = 0;
    for (int linha = 0; linha < t->recordCount(); ++linha) {
        const auto valor = [&](const char *campo) { return t->valueAt(linha, t->fieldIndex(campo)).toInt(); };
        const bool avulsa = t->valueAt(linha, t->fieldIndex("AVULSA")).toString().trimmed() == "SIM";
        QColor naLista = m->index(linha, 3).data(Qt::BackgroundRole).value<QColor>();
        // The selected row keeps the selection colour outside the kit.
        if (linha == atual && naLista == Cores().CorFundoSelecionado && naLista != cor)
            naLista = Qt::white;
        QList<TPnlIndex *> suas;
        for (TPnlIndex *ch : PnlIndices(p->pnlVista)) {
            if (avulsa ? ch->ChaveMontagem == 0 && ch->ChaveReparosPecas == valor("CHAVE_REPAROS_PECAS") &&
                             ch->ChavePecasReparos == valor("CHAVE_PECAS_REPAROS")
                       : ch->ChaveMontagem == valor("CHAVE"))
                suas << ch;
        }
        QVERIFY2(!suas.isEmpty(), qPrintable(QString::number(linha)));
        for (TPnlIndex *ch : suas) {
            QVERIFY2(ch->corFundo() == (naLista == cor ? cor : QColor(Qt::white)),
                     qPrintable(QStringLiteral("row %1 callout %2").arg(linha).arg(ch->text())));
            if (naLista == cor)
                coloridas << ch;
        }
        linhasColoridas += naLista == cor;
    }
    QCOMPARE(linhasColoridas, linhas);
    for (TPnlIndex *ch : PnlIndices(p->pnlVista))
        QCOMPARE(ch->corFundo() == cor, coloridas.contains(ch));
}

void TestVistaPeca::selecaoPiscaEClique()
{
    ComposicaoPeca c;
    preparaParte1(c);
    c.vista->AbrirPeca(1);
    PainelPeca *p = c.vista->painel();
    FiguraPeca *f = c.vista->figura();
    db::Dataset *comp = c.vista->dados()->tPecaMontagem;
    int toques = 0;
    QObject::connect(f->TimerPisca, &QTimer::timeout, [&toques] { ++toques; });

    comp->moveTo(1); // item 2
    TPnlIndex *ch = c.chamada(2);
    QVERIFY(ch->font().bold());
    QCOMPARE(ch->corFonte(), PnlImagemDet().CorFontePnlIndexMarcado);
    QVERIFY(!c.chamada(1)->font().bold());
    QVERIFY(f->TimerPisca->isActive());
    QTRY_VERIFY(!ch->isVisibleTo(p->pnlVista));
    QTRY_VERIFY_WITH_TIMEOUT(!f->TimerPisca->isActive(), 3000);
    QCOMPARE(toques, 6);
    QVERIFY(ch->isVisibleTo(p->pnlVista));
    QVERIFY(ch->font().bold());
    QVERIFY(!ch->Piscando);
    QCOMPARE(PnlImagemDet().ContadorPisca, 0);
    QCOMPARE(dynamic_cast<TPecaTabSheet *>(c.pagPrincipal->currentWidget())->PosComponente, 2);

    // Clicking a callout selects its row, and clicking it again blinks again.
    QTest::mouseClick(c.chamada(4), Qt::LeftButton);
    QCOMPARE(comp->fieldByName("CHAVE").asInteger(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!f->TimerPisca->isActive(), 3000);
    QTest::mouseClick(c.chamada(4), Qt::LeftButton);
    QVERIFY(f->TimerPisca->isActive());
    // The loose item's callout selects by its kit-part keys.
    QTest::mouseClick(c.chamada(3), Qt::LeftButton);
    QCOMPARE(comp->fieldByName("AVULSA").asString(), QStringLiteral("SIM"));
    QCOMPARE(comp->fieldByName("QTDE").asInteger(), 1);
    QVERIFY(c.chamada(3)->font().bold());
    QVERIFY(!c.chamada(2)->font().bold());
}

void TestVistaPeca::duploCliqueAbreSubconjunto()
{
    ComposicaoPeca c;
    preparaParte1(c);
    c.vista->AbrirPeca(1);
    QWidget *primeira = c.pagPrincipal->currentWidget();
    QTest::mouseDClick(c.chamada(4), Qt::LeftButton);
    QTRY_VERIFY(c.pagPrincipal->currentWidget() != primeira);
    auto *aba = dynamic_cast<TPecaTabSheet *>(c.pagPrincipal->currentWidget());
    QVERIFY(aba);
    QCOMPARE(aba->Chave, 2);
    QCOMPARE(c.vista->painel()->pnlPeca->parentWidget(), aba);

    // Enter in the component list on a plain component opens the component.
    c.pagPrincipal->setCurrentWidget(primeira);
    c.vista->dados()->tPecaMontagem->moveTo(0);
    QTest::keyClick(c.vista->painel()->gridPecaComponentes, Qt::Key_Return);
    QVERIFY(c.pagPrincipal->currentWidget()->objectName().startsWith(QStringLiteral("TABXX")));
    QVERIFY(!dynamic_cast<TPecaTabSheet *>(c.pagPrincipal->currentWidget()));
}

void TestVistaPeca::trocaDeAbasRestaura()
{
    ComposicaoPeca c;
    preparaParte1(c);
    c.executa("INSERT INTO VEICULOS_PECAS (CHAVE_VEICULO, CHAVE_PECA) VALUES (2, 1)");
    c.executa("INSERT INTO REFERENCIA_CRUZADA (CHAVE, NUMERO_FABRICANTE, CHAVE_FABRICANTE, CHAVE_PECA) "
              "VALUES (5, 'Z-2', 2, 1)");
    c.vista->AbrirPeca(1);
    QWidget *aba1 = c.pagPrincipal->currentWidget();
    DadosPeca *d = c.vista->dados();
    PainelPeca *p = c.vista->painel();
    d->tPecaMontagem->moveTo(3);
    d->tVeiculosPecas->moveTo(1);
    d->tPecaReferencias->moveTo(1);
    p->ckAvulsos->setChecked(true);
    p->pagDetPeca->setCurrentIndex(3);
    const int veiculo = d->tVeiculosPecas->fieldByName("CHAVE").asInteger();
    const int referencia = d->tPecaReferencias->fieldByName("CHAVE").asInteger();

    c.vista->AbrirPeca(2);
    QVERIFY(c.pagPrincipal->currentWidget() != aba1);
    QCOMPARE(p->pagDetPeca->currentIndex(), 0);
    QVERIFY(!p->ckAvulsos->isChecked());
    QCOMPARE(d->tPecaMontagem->currentRow(), std::min(0, d->tPecaMontagem->recordCount() - 1));

    c.pagPrincipal->setCurrentWidget(aba1);
    QCOMPARE(p->pnlPeca->parentWidget(), aba1);
    QCOMPARE(d->tPecaMontagem->fieldByName("CHAVE").asInteger(), 3);
    QCOMPARE(d->tVeiculosPecas->fieldByName("CHAVE").asInteger(), veiculo);
    QCOMPARE(d->tPecaReferencias->fieldByName("CHAVE").asInteger(), referencia);
    QCOMPARE(d->tPecaReparos->fieldByName("CHAVE_REPARO").asInteger(), 1);
    QCOMPARE(d->tPecaInfos->fieldByName("CHAVE").asInteger(), 1);
    QCOMPARE(p->pagDetPeca->currentIndex(), 3);
    QVERIFY(p->ckAvulsos->isChecked());
    // The restored mode colours the callouts again (sub-assembly sold).
    QCOMPARE(c.chamada(4)->corFundo(), Cores().CorAvulso);
}

void TestVistaPeca::informativoAbrePdf()
{
    // The bulletins page opens the document and keeps the read list; the
    // view hands it the row's key.
    ComposicaoPeca c;
    QList<int> abertos;
    c.vista->abreInformativoProduto = [&abertos](int chave) { abertos << chave; };
    c.vista->AbrirPeca(1);
    PainelPeca *p = c.vista->painel();
    p->pagDetPeca->setCurrentWidget(p->tabInfoPeca);
    QTest::keyClick(p->gridPecaInfos, Qt::Key_Return);
    QCOMPARE(abertos, QList<int>{1});
}

void TestVistaPeca::colunaEsquerdaEDivisor()
{
    ComposicaoPeca c;
    muitosComponentes(c);
    c.vista->AbrirPeca(1);
    PainelPeca *p = c.vista->painel();
    QSplitter *divisor = p->splPeca;
    auto coluna = [&](int largura) {
        divisor->setSizes({largura, divisor->width() - largura - divisor->handleWidth()});
        QCoreApplication::processEvents();
        QCOMPARE(p->ScrollPeca1->width(), largura);
    };
    QCOMPARE(divisor->sizes().value(0), PainelPeca::kLarguraColuna);
    QCOMPARE(p->gridPecaComponentes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(p->gridPecaReparos->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // Wider: both grids keep the design margin, the one showing its scroll
    // bar reaches 16 px into it, and the columns fill both.
    coluna(600);
    QCOMPARE(p->gridPecaReparos->width(), 600 - PainelPeca::kMargemColuna);
    QCOMPARE(p->gridPecaComponentes->width(), 600 - PainelPeca::kMargemColuna + 16);
    QVERIFY(colunasPreenchem(p->gridPecaReparos));
    QVERIFY(colunasPreenchem(p->gridPecaComponentes));
    QVERIFY(!p->ScrollPeca1->horizontalScrollBar()->isVisible());

    // Narrower than the kit grid: minimum widths, and the column scrolls.
    coluna(300);
    QCOMPARE(p->gridPecaReparos->width(), 423);
    QCOMPARE(p->gridPecaComponentes->width(), 424);
    QVERIFY(colunasPreenchem(p->gridPecaComponentes));
    QVERIFY(p->ScrollPeca1->horizontalScrollBar()->isVisible());

    // A double-click on the splitter gives the column its width at start.
    QTest::mouseDClick(divisor->handle(1), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(p->ScrollPeca1->width(), PainelPeca::kLarguraColuna);

    // The detail pages never get narrower than 611 px: their box scrolls.
    QVERIFY(!p->ScrollPeca2->horizontalScrollBar()->isVisible());
    coluna(divisor->width() - 400);
    QCOMPARE(p->pagDetPeca->width(), 611);
    QVERIFY(p->ScrollPeca2->horizontalScrollBar()->isVisible());

    // Showing a page with a grid fits its columns to the page.
    coluna(PainelPeca::kLarguraColuna);
    p->pagDetPeca->setCurrentWidget(p->tabAplicacoesPeca);
    QVERIFY(colunasPreenchem(p->gridVeiculosPeca));
}

void TestVistaPeca::barrasDeRolagemAposRedimensionar()
{
    ComposicaoPeca c;
    muitosComponentes(c);
    c.janela->resize(1280, 600);
    c.vista->AbrirPeca(1);
    PainelPeca *p = c.vista->painel();
    QCOMPARE(p->gridPecaComponentes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    auto *timer = c.vista->findChild<QTimer *>(QStringLiteral("TimerGridsScrolls"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 300);
    timer->stop();

    // Tall enough for every row: the next tick after the resize drops the
    // scroll bar, and the timer keeps running.
    c.janela->resize(1280, 1500);
    QVERIFY(timer->isActive());
    QTRY_COMPARE(p->gridPecaComponentes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(timer->isActive());
    // And back: the rows no longer fit.
    c.janela->resize(1280, 600);
    QTRY_COMPARE(p->gridPecaComponentes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

QTEST_MAIN(TestVistaPeca)
#include "tst_vistapeca.moc"

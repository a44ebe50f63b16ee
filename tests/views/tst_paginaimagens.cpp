// The picture page and the family tabs on the real workspace, widgets and
// engine: pages of 15 tiles and their buttons, the group drop-down in every
// language, the resize rule, opening a family and the part kept per tab.

#include "ComposicaoPeca.h"

#include "app/RotinasTexto.h"
#include "content/Estatisticas.h"
#include "db/Dataset.h"
#include "i18n/TextosTela.h"
#include "i18n/TraducaoConsultas.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/TPecaTabSheet.h"
#include "search/TSubGrupoTabSheet.h"
#include "views/BotaoPagina.h"
#include "views/FotoDados.h"
#include "views/GradeVista.h"
#include "views/ImagemVista.h"
#include "views/PaginaImagens.h"
#include "views/VistaSubGrupo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

namespace {

// The part view's composition with the picture page and the family view.
struct Composicao : ComposicaoPeca
{
    explicit Composicao(const QString &sufixo = {}) : ComposicaoPeca(sufixo)
    {
        imagens = new PaginaImagens(dm, abas, estatisticas, janela);
        familia = new VistaSubGrupo(dm, abas, janela);
        // The static_casts give both pointers the same type, which a braced list needs before it
        // can be iterated as one initializer_list.
        for (QObject *v : {static_cast<QObject *>(imagens), static_cast<QObject *>(familia)}) {
            // findChildren searches at any depth, so every dataset under either view has its
            // select SQL passed through TraduzConsulta, keyed by its object name, with the same
            // suffix the base composition was given.
            for (db::Dataset *d : v->findChildren<db::Dataset *>())
                d->setSelectSql(TraduzConsulta(d->objectName(), d->selectSql(), sufixo));
        }
    }

    // n families "FAMILIA 001" ... in the group, every third with a photo.
    void familias(int n, const QString &grupo, int primeira = 1)
    {
        // Keys run from primeira to primeira + n - 1, so familias(3, "T", 100) adds keys 100 to
        // 102 beside earlier rows. Captions are zero-padded to three digits, and only keys with i
        // % 3 == 1 (1, 4, 7, 16, 31...) get a 320 x 240 photo; the rest store a null value.
        for (int i = primeira; i < primeira + n; ++i)
            executa("INSERT INTO FAMILIA_PECA (CHAVE, DESCRICAO, DESCRICAO_ESP, GRUPO_PECA, FOTO) "
                    "VALUES (:P1, :P2, :P3, :P4, :P5)",
                    {i, QStringLiteral("FAMILIA %1").arg(i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("FAMILIA ES %1").arg(i, 3, 10, QLatin1Char('0')), grupo,
                     i % 3 == 1 ? figura(320, 240) : QVariant()});
    }
    // Tiles are read in their order 1 to kFotosPorPagina. isHidden is used rather than isVisible,
    // so a tile counts whenever it was not hidden itself, whether or not the page is on screen.
    // Each tile pnlFoto_n must exist and hold a QLabel.
    QStringList legendas() const
    {
        QStringList r;
        for (int n = 1; n <= PaginaImagens::kFotosPorPagina; ++n) {
            auto *pnl = imagens->pnlFotos->findChild<QWidget *>(QStringLiteral("pnlFoto_%1").arg(n));
            if (!pnl->isHidden())
                r << pnl->findChild<QLabel *>()->text();
        }
        return r;
    }
    // The caption of the current main tab, used to check how a long family name is shortened.
    QString legendaAba() const { return pagPrincipal->tabText(pagPrincipal->currentIndex()); }

    // Built in the constructor; the tests reach its buttons, datasets and tiles directly.
    PaginaImagens *imagens;
    VistaSubGrupo *familia;
};

// Clicks recorded for an option in the statistics table, or 0 when locate finds no row for it.
int cliquesOpcao(Estatisticas *e, int opcao)
{
    return e->tClicks->locate(QStringLiteral("OPCAO"), opcao) ? e->tClicks->fieldByName("CLICKS").asInteger()
                                                              : 0;
}

} // namespace

// QTest runs each private slot as a test; a slot with a matching _data slot runs once per row
// added there.
class TestPaginaImagens : public QObject
{
    Q_OBJECT
private slots:
    void paginas_data();
    void paginas();
    void navegacaoEntrePaginas();
    void muitasPaginasCabem();
    void grupoReselecionadoMantemPagina();
    void gruposTraduzidos_data();
    void gruposTraduzidos();
    void redimensiona_data();
    void redimensiona();
    void abreFamilia();
};

void TestPaginaImagens::paginas_data()
{
    QTest::addColumn<int>("familias");
    QTest::addColumn<int>("paginas");
    QTest::addColumn<int>("naUltima");
    // 15 tiles a page: 0 families still give one page with no tiles, 16 give 15 + 1, and 31 give
    // 15 + 15 + 1.
    QTest::newRow("none") << 0 << 1 << 0;
    QTest::newRow("one") << 1 << 1 << 1;
    QTest::newRow("exactly 15") << 15 << 1 << 15;
    QTest::newRow("16") << 16 << 2 << 1;
    QTest::newRow("31") << 31 << 3 << 1;
}

void TestPaginaImagens::paginas()
{
    QFETCH(int, familias);
    QFETCH(int, paginas);
    QFETCH(int, naUltima);
    Composicao c;
    c.familias(familias, "P");
    c.imagens->btnBuscaImagensClick();
    QCOMPARE(c.pagPrincipal->currentWidget(), c.abas->tabFotos);
    QCOMPARE(c.imagens->QuantidadePaginas(), paginas);
    // The page strip shows only when there is more than one page.
    QCOMPARE(c.imagens->pnlPaginas->isVisible(), paginas > 1);
    QCOMPARE(c.legendas().size(), std::min(familias, 15));
    if (familias > 0)
        QCOMPARE(c.legendas().first(), QStringLiteral("FAMILIA 001"));
    // A single page has no page buttons to check.
    if (paginas == 1)
        return;
    // Page buttons after the first are made from it: size, font, handler.
    BotaoPagina *ultima = c.imagens->BotaoDaPagina(paginas);
    // Each extra page button copies the first one's size and font, and while unselected it takes
    // the colour of the "<" button.
    QCOMPARE(ultima->size(), c.imagens->pnlFotoPagina_1->size());
    QCOMPARE(ultima->font(), c.imagens->pnlFotoPagina_1->font());
    QCOMPARE(ultima->text(), QString::number(paginas));
    QCOMPARE(ultima->cor(), c.imagens->pnlFotoPaginaAnt->cor());
    QCOMPARE(c.imagens->pnlFotoPagina_1->cor(), c.imagens->CorPaginaSelecionada);
    // Clicking the last page moves the selected colour to it and gives page 1 the ordinary colour
    // back.
    QTest::mouseClick(ultima, Qt::LeftButton);
    QCOMPARE(c.imagens->NumeroPaginaAtual(), paginas);
    QCOMPARE(ultima->cor(), c.imagens->CorPaginaSelecionada);
    QCOMPARE(c.imagens->pnlFotoPagina_1->cor(), c.imagens->pnlFotoPaginaAnt->cor());
    QCOMPARE(c.legendas().size(), naUltima);
    // The first caption of the last page is family (paginas - 1) * 15 + 1, e.g. 31 families give
    // "FAMILIA 031" on page 3.
    QCOMPARE(c.legendas().first(),
             QStringLiteral("FAMILIA %1").arg((paginas - 1) * 15 + 1, 3, 10, QLatin1Char('0')));
}

void TestPaginaImagens::navegacaoEntrePaginas()
{
    Composicao c;
    // 40 families make pages of 15, 15 and 10.
    c.familias(40, "E");
    c.imagens->btnBuscaImagensClick();
    PaginaImagens *p = c.imagens;
    // "<" on the first page and ">" on the last do nothing.
    QTest::mouseClick(p->pnlFotoPaginaAnt, Qt::LeftButton);
    QCOMPARE(p->NumeroPaginaAtual(), 1);
    QCOMPARE(c.legendas().first(), QStringLiteral("FAMILIA 001"));
    QTest::mouseClick(p->pnlFotoPaginaProx, Qt::LeftButton);
    QCOMPARE(p->NumeroPaginaAtual(), 2);
    QCOMPARE(c.legendas().first(), QStringLiteral("FAMILIA 016"));
    QTest::mouseClick(p->pnlFotoPaginaProx, Qt::LeftButton);
    QCOMPARE(p->NumeroPaginaAtual(), 3);
    QCOMPARE(c.legendas().size(), 10);
    QTest::mouseClick(p->pnlFotoPaginaProx, Qt::LeftButton);
    // ">" on the last page leaves it at 3.
    QCOMPARE(p->NumeroPaginaAtual(), 3);
    QCOMPARE(c.legendas().first(), QStringLiteral("FAMILIA 031"));
    // The page already shown: nothing is refilled.
    auto *foto = p->pnlFotos->findChild<ImagemVista *>(QStringLiteral("imgFoto_1"));
    // Tile 1 of page 3 is family 31, which has a photo; clearing it marks the tile, so a refill on
    // clicking page 3 again would bring the image back.
    foto->setImagem(QImage());
    QTest::mouseClick(p->BotaoDaPagina(3), Qt::LeftButton);
    QVERIFY(foto->imagem().isNull());
    // Moving to page 2 refills the tiles, so tile 1 now holds family 16's photo (16 % 3 == 1) and
    // tile 2 family 17, which has none.
    QTest::mouseClick(p->pnlFotoPaginaAnt, Qt::LeftButton);
    QCOMPARE(p->NumeroPaginaAtual(), 2);
    // Tile 1 of page 2 is family 16, which has a photo; tile 2 has none.
    QVERIFY(!foto->imagem().isNull());
    QVERIFY(p->pnlFotos->findChild<ImagemVista *>(QStringLiteral("imgFoto_2"))->imagem().isNull());

    // Another group rebuilds: the page buttons of the former one are freed.
    c.familias(3, "T", 100);
    // Families 100 to 102 are the only ones in group "T", so the new group fits on one page and
    // its strip is hidden.
    p->SelecionaGrupoImagens(p->btnGrupoTest);
    QCOMPARE(p->QuantidadePaginas(), 1);
    QVERIFY(!p->pnlPaginas->findChild<QWidget *>(QStringLiteral("bvlFoto_2")));
    QVERIFY(!p->pnlPaginas->isVisible());
    QCOMPARE(c.legendas().size(), 3);
    // With one page, ">" changes nothing.
    QTest::mouseClick(p->pnlFotoPaginaProx, Qt::LeftButton);
    QCOMPARE(c.legendas().size(), 3);
}

void TestPaginaImagens::muitasPaginasCabem()
{
    // Hundreds of families on a narrow window: the strip shows a window of
    // page numbers around the current page and every page stays reachable.
    Composicao c;
    // 600 families make 40 pages on a 1024-pixel-wide window.
    c.janela->resize(1024, 680);
    c.familias(600, "P");
    // QTRY waits for the resize to reach the window before the layout is measured.
    QTRY_COMPARE(c.janela->width(), 1024);
    PaginaImagens *p = c.imagens;
    p->btnBuscaImagensClick();
    QTRY_VERIFY(p->pnlRodapeImagens->width() <= 1024);
    QCOMPARE(p->QuantidadePaginas(), 40);
    const QRect faixa = p->pnlRodapeImagens->rect();
    auto dentro = [&](QWidget *w) {
        // True only when the whole widget lies inside the footer strip, not merely its corner.
        return faixa.contains(QRect(w->mapTo(p->pnlRodapeImagens, QPoint(0, 0)), w->size()));
    };
    for (int pagina = 1; pagina <= 40; ++pagina) {
        QCOMPARE(p->NumeroPaginaAtual(), pagina);
        QVERIFY(dentro(p->pnlFotoPaginaAnt));
        QVERIFY(dentro(p->pnlFotoPaginaProx));
        QVERIFY(p->PaginaAtual->isVisible());
        int mostradas = 0;
        for (int n = 1; n <= 40; ++n) {
            if (p->BotaoDaPagina(n)->isVisible()) {
                QVERIFY2(dentro(p->BotaoDaPagina(n)), qPrintable(QString::number(n)));
                ++mostradas;
            }
        }
        // Only a range of page numbers is shown: more than 5 but fewer than all 40.
        QVERIFY(mostradas > 5 && mostradas < 40);
        QTest::mouseClick(p->pnlFotoPaginaProx, Qt::LeftButton);
    }
    // The 40th click lands on the last page, where ">" does nothing; page 40 starts at 39 * 15 + 1
    // = 586.
    QCOMPARE(c.legendas().first(), QStringLiteral("FAMILIA 586"));
    // Back by "<" to the first page, always in reach.
    for (int pagina = 40; pagina > 1; --pagina)
        QTest::mouseClick(p->pnlFotoPaginaAnt, Qt::LeftButton);
    QCOMPARE(p->NumeroPaginaAtual(), 1);
    QVERIFY(p->BotaoDaPagina(1)->isVisible());
}

void TestPaginaImagens::grupoReselecionadoMantemPagina()
{
    Composicao c;
    // 20 families: page 2 holds families 16 to 20.
    c.familias(20, "P");
    PaginaImagens *p = c.imagens;
    p->btnBuscaImagensClick();
    // Option 5 is counted on the first opening of the page.
    QCOMPARE(cliquesOpcao(c.estatisticas, 5), 1);
    p->pnlFotoPaginaProxClick();
    QCOMPARE(c.legendas(),
             QStringList({"FAMILIA 016", "FAMILIA 017", "FAMILIA 018", "FAMILIA 019", "FAMILIA 020"}));

    // The same group again, from the menu while the page is open, from the
    // drop-down's current caption, and after closing and reopening.
    p->btnBuscaImagensClick();
    // Opening again while the page is open counts no click and keeps page 2.
    QCOMPARE(cliquesOpcao(c.estatisticas, 5), 1);
    QCOMPARE(p->NumeroPaginaAtual(), 2);
    // btnTipoImg carries the current group's caption, so choosing it reselects the same group and
    // keeps the page.
    p->SelecionaGrupoImagens(p->btnTipoImg);
    QCOMPARE(p->NumeroPaginaAtual(), 2);
    c.abas->FechaPagina(c.abas->tabFotos);
    QVERIFY(!c.abas->AbaVisivel(c.abas->tabFotos));
    p->btnBuscaImagensClick();
    // Reopening after the tab was closed counts a second click, yet the group and page 2 are kept.
    QCOMPARE(cliquesOpcao(c.estatisticas, 5), 2);
    QCOMPARE(c.pagPrincipal->currentWidget(), c.abas->tabFotos);
    QCOMPARE(p->NumeroPaginaAtual(), 2);
    QCOMPARE(c.legendas().first(), QStringLiteral("FAMILIA 016"));

    // Another group and back: rebuilt from page 1.
    p->SelecionaGrupoImagens(p->btnGrupoEletro);
    // No family was added to group "E", so no tile shows and the strip is hidden.
    QCOMPARE(c.legendas().size(), 0);
    QVERIFY(!p->pnlPaginas->isVisible());
    p->SelecionaGrupoImagens(p->btnGrupoEletro); // now captioned " Geral"
    // The drop-down swapped captions, so the button now offers all groups again, which is rebuilt
    // from page 1.
    QCOMPARE(p->NumeroPaginaAtual(), 1);
    QCOMPARE(c.legendas().first(), QStringLiteral("FAMILIA 001"));
}

void TestPaginaImagens::gruposTraduzidos_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("geral");
    QTest::addColumn<QString>("eletronicos");
    // Each row gives the language suffix and the expected captions, with the leading spaces as in
    // the translation table.
    QTest::newRow("pt") << ""
                        << " Geral"
                        << " Eletrônicos";
    QTest::newRow("es") << "_ESP"
                        << "General"
                        << " Electrónicos";
    QTest::newRow("en") << "_ING"
                        << "All"
                        << " Electronics";
}

void TestPaginaImagens::gruposTraduzidos()
{
    QFETCH(QString, sufixo);
    QFETCH(QString, geral);
    QFETCH(QString, eletronicos);
    Composicao c(sufixo);
    // A hidden text box named mTraduz holds the translation table, one line per text in the order
    // [Portuguese][Spanish][English].
    auto *memo = new QPlainTextEdit(c.janela);
    memo->setObjectName(QStringLiteral("mTraduz"));
    memo->hide();
    memo->setPlainText(QStringLiteral("[Geral][General][All]\n"
                                      "[ Eletrônicos][ Electrónicos][ Electronics]\n"
                                      "[Pneumáticos][Neumáticos][Pneumatics]\n"
                                      "[Equipamentos de Teste][Equipos de Prueba][Test Equipment]\n"));
    // Traduz is given the window here; it is reset to nullptr at the end so the next row starts
    // without it.
    RegistraJanelaPrincipal(c.janela);
    // The screen translation pass over the window's captions and hints.
    for (const textostela::Texto &t : textostela::TextosDaJanela(c.janela)) {
        // Only captions that are not empty and that change under Traduz are written back.
        if (!t.texto.isEmpty() && Traduz(t.texto) != t.texto)
            t.grava(Traduz(t.texto));
    }
    PaginaImagens *p = c.imagens;
    QCOMPARE(p->btnTipoImg->text(), geral);
    QCOMPARE(p->btnTipoImg->toolTip(), geral);
    QCOMPARE(p->btnGrupoEletro->text(), eletronicos);
    p->btnBuscaImagensClick();

    // Each drop-down button paired with the code its group must set in tFotos's GRUPO parameter.
    const std::pair<QPushButton *, const char *> grupos[] = {
        {p->btnGrupoEletro, "E"}, {p->btnGrupoPneuma, "P"}, {p->btnGrupoTest, "T"}};
    for (const auto &[botao, codigo] : grupos) {
        const QString antes = p->btnTipoImg->text();
        const QString escolhido = botao->text();
        QTest::mouseClick(p->btnTipoImg, Qt::LeftButton);
        QVERIFY(p->pnlBuscaImg->isVisible());
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(p->tFotos->param("GRUPO").toString(), QString::fromLatin1(codigo));
        QCOMPARE(p->btnTipoImg->text(), escolhido);
        QCOMPARE(p->btnTipoImg->toolTip(), escolhido);
        // The drop-down now offers the group shown before in its place.
        QCOMPARE(botao->text(), antes);
        QVERIFY(p->pnlBuscaImg->isHidden());
        // Back to everything through the button that now holds it.
        QTest::mouseClick(p->btnTipoImg, Qt::LeftButton);
        QTest::mouseClick(botao, Qt::LeftButton);
        // "X" is the code for all groups.
        QCOMPARE(p->tFotos->param("GRUPO").toString(), QStringLiteral("X"));
        QCOMPARE(p->btnTipoImg->text(), geral);
    }
    // CodigoGrupo accepts the translated caption with extra leading spaces; a name outside the
    // table gives an empty code.
    QCOMPARE(PaginaImagens::CodigoGrupo(QStringLiteral("  ") + Traduz(QStringLiteral("Pneumáticos"))),
             QStringLiteral("P"));
    QCOMPARE(PaginaImagens::CodigoGrupo(QStringLiteral("Outros")), QString());
    RegistraJanelaPrincipal(nullptr);
}

void TestPaginaImagens::redimensiona_data()
{
    QTest::addColumn<int>("projeto");
    QTest::addColumn<double>("fator");
    QTest::addColumn<int>("posicao");
    // Halves round to even: 259 * 1.5 = 388.5 gives 388 and 67 * 1.5 = 100.5 gives 100, while 174
    // * 0.5 = 87 is exact.
    QTest::newRow("259 x 150%: 388.5 to even") << 259 << 150.0 << 388;
    QTest::newRow("67 x 150%: 100.5 to even") << 67 << 150.0 << 100;
    QTest::newRow("835 x 150%: 1252.5 to even") << 835 << 150.0 << 1252;
    QTest::newRow("451 x 150%: 676.5 to even") << 451 << 150.0 << 676;
    QTest::newRow("643 x 150%: 964.5 to even") << 643 << 150.0 << 964;
    QTest::newRow("174 x 50%: 87") << 174 << 50.0 << 87;
    QTest::newRow("259 x 100%") << 259 << 100.0 << 259;
}

void TestPaginaImagens::redimensiona()
{
    QFETCH(int, projeto);
    QFETCH(double, fator);
    QFETCH(int, posicao);
    QCOMPARE(PaginaImagens::PosicaoEscalada(projeto, fator), posicao);
    // Only the 259 x 150% row also checks the widgets.
    if (projeto != 259 || fator != 150.0)
        return;
    // The tile itself after the box grew to 1.5 times its start width.
    Composicao c;
    c.familias(5, "P");
    PaginaImagens *p = c.imagens;
    p->btnBuscaImagensClick();
    const QSize inicio = p->TamanhoInicialImagens;
    // An even start width makes width * 3 / 2 exact, so the box grows by exactly 1.5.
    QCOMPARE(inicio.width() % 2, 0);
    // Equal minimum and maximum sizes pin the box's width whatever the window's layout does.
    p->ScrollBoxImagens->setMinimumSize(inicio.width() * 3 / 2, inicio.height());
    p->ScrollBoxImagens->setMaximumSize(inicio.width() * 3 / 2, inicio.height());
    c.janela->resize(inicio.width() * 3 / 2 + 40, 900);
    QTRY_COMPARE(p->ScrollBoxImagens->width(), inicio.width() * 3 / 2);
    QWidget *tile2 = p->pnlFotos->findChild<QWidget *>(QStringLiteral("pnlFoto_2"));
    // Tile 2 starts at x = 388, the scaled 259 of this row, and y = 6.
    QCOMPARE(tile2->pos(), QPoint(posicao, 6));
    QCOMPARE(tile2->size(), QSize(159, 158));
    // The group button stays centred and the drop-down hangs under it.
    QCOMPARE(p->btnTipoImg->x(), (p->pnlTopoImagens->width() - p->btnTipoImg->width()) / 2);
    QCOMPARE(p->pnlBuscaImg->x(), p->btnTipoImg->x());
    QCOMPARE(p->imgDown->geometry().right(), p->btnTipoImg->geometry().right());
}

void TestPaginaImagens::abreFamilia()
{
    Composicao c;
    // Family 1 gathers both subgroups: parts 1 and 2 are active in the
    // market, part 3 is not sold in it and part 6 is inactive.
    c.familias(2, "P");
    // Families are listed by description, so family 1, renamed here, now comes after "FAMILIA 002"
    // and sits in tile 2.
    c.executa("UPDATE FAMILIA_PECA SET DESCRICAO = 'VÁLVULAS E CÂMARAS DE FREIO' WHERE CHAVE = 1");
    c.executa("INSERT INTO FAMILIA_PECA_SUBGRUPOS (CHAVE_FAMILIA_PECA, CHAVE_SUBGRUPO_PECA) VALUES (1, 1)");
    c.executa("INSERT INTO FAMILIA_PECA_SUBGRUPOS (CHAVE_FAMILIA_PECA, CHAVE_SUBGRUPO_PECA) VALUES (1, 2)");
    PaginaImagens *p = c.imagens;
    VistaSubGrupo *f = c.familia;
    p->btnBuscaImagensClick();
    const int abas = c.pagPrincipal->count();
    QCOMPARE(c.legendas().first(), QStringLiteral("FAMILIA 002"));
    QCOMPARE(c.legendas().last(), QStringLiteral("VÁLVULAS E CÂMARAS DE FREIO"));

    // A click on the tile's label opens the family.
    auto *lbl = p->pnlFotos->findChild<QLabel *>(QStringLiteral("lblFoto_2"));
    QTest::mouseClick(lbl, Qt::LeftButton);
    auto *aba = dynamic_cast<TSubGrupoTabSheet *>(c.pagPrincipal->currentWidget());
    QVERIFY(aba);
    QCOMPARE(aba->Chave, 1);
    QCOMPARE(aba->Descricao, QStringLiteral("VÁLVULAS E CÂMARAS DE FREIO"));
    // The tab caption keeps the first 16 characters, "VÁLVULAS E CÂMAR", and appends "...".
    QCOMPARE(c.legendaAba(), QStringLiteral("VÁLVULAS E CÂMAR..."));
    QCOMPARE(f->edtDescricaoImagem->text(), aba->Descricao);
    QCOMPARE(f->pnlSubGrupo->parentWidget(), aba);
    // Only parts 1 and 2 are listed: part 3 is not sold in the market and part 6 is inactive.
    QCOMPARE(f->tFamiliaSubGrupoPecas->recordCount(), 2);
    // The first row's number is shown in the form FormataNumeroTelka gives it.
    QCOMPARE(f->gridSubgrupoPecas->model()->index(0, 0).data().toString(), FormataNumeroTelka("4613180010"));
    // PosPeca keeps the key of the part selected in this tab.
    QCOMPARE(aba->PosPeca, 1);
    // Part 1's photo is 300 x 300; the 200 x 200 image below is the placeholder for a part with no
    // photo.
    QCOMPARE(f->imgPecaSubGrupo->imagem().size(), QSize(300, 300));

    // The second part: its key is saved and the placeholder shows (no photo).
    f->tFamiliaSubGrupoPecas->next();
    QCOMPARE(aba->PosPeca, 2);
    QCOMPARE(f->imgPecaSubGrupo->imagem().size(), QSize(200, 200));

    // Another family (no parts), then the first again from its tile: the
    // same tab with its saved part selected.
    QTest::mouseClick(p->pnlFotos->findChild<ImagemVista *>(QStringLiteral("imgFoto_1")), Qt::LeftButton);
    // Tile 1 is family 2, which has no parts, so it opens in a new tab with PosPeca 0.
    auto *outra = dynamic_cast<TSubGrupoTabSheet *>(c.pagPrincipal->currentWidget());
    QVERIFY(outra && outra != aba);
    QCOMPARE(f->tFamiliaSubGrupoPecas->recordCount(), 0);
    QCOMPARE(outra->PosPeca, 0);
    QCOMPARE(f->imgPecaSubGrupo->imagem().size(), QSize(200, 200));
    c.abas->FechaPagina(aba);
    // After its tab is closed, opening family 1 again shows the same tab object, and the count is
    // two above the count before any family was opened.
    p->AbrirSubGrupo(1);
    QCOMPARE(c.pagPrincipal->currentWidget(), aba);
    QCOMPARE(c.pagPrincipal->count(), abas + 2);
    // The part saved in PosPeca, key 2, is selected again on reopening.
    QCOMPARE(f->tFamiliaSubGrupoPecas->fieldByName("CHAVE_PECA").asInteger(), 2);
    QCOMPARE(aba->PosPeca, 2);

    // Enter on the list opens the part.
    QTest::keyClick(f->gridSubgrupoPecas, Qt::Key_Return);
    // Return on the list opens the selected part, key 2, in a part tab.
    auto *peca = dynamic_cast<TPecaTabSheet *>(c.pagPrincipal->currentWidget());
    QVERIFY(peca);
    QCOMPARE(peca->Chave, 2);
}

QTEST_MAIN(TestPaginaImagens)
#include "tst_paginaimagens.moc"

/*
 * Builds the home tab's widgets in three stages, all inside one white panel, and places them again
 * on every resize through an event filter on that panel. The search box pnlBorda is the anchor:
 * the icons, favourite buttons, no-result panel, results grid and button row are all placed from
 * its position. criaBusca must run before criaBotoes, because the button row takes its width from
 * pnlCentro. Each picture is sized from the pixmap it holds when the resize happens, so an empty
 * one takes no space.
 */
#include "HomePanel.h"

#include "RotinasLayout.h"
#include "Visual.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

const QString HomePanel::kTextoPadraoBusca =
    QStringLiteral("Referência TELKA, Referência OE, Nome do Produto");

HomePanel::HomePanel(QWidget *tabInicio) : QObject(tabInicio)
{
    setObjectName(QStringLiteral("HomePanel"));
    pnlInicio = visual::painel(tabInicio, "pnlInicio", Qt::white);
    imgFundo = visual::rotulo(pnlInicio, "imgFundo", QString());
    imgFundo->setAlignment(Qt::AlignCenter);
    criaBusca();
    criaBotoes();
    criaImagens();
    // Installed only after all three stages, because pnlInicioResize moves widgets made in each of
    // them.
    pnlInicio->installEventFilter(this);
}

void HomePanel::criaBusca()
{
    pnlCentro = new QWidget(pnlInicio);
    pnlCentro->setObjectName(QStringLiteral("pnlCentro"));
    // pnlCentro only measures the search row so that it can be centred; it lets the mouse through
    // to the controls drawn over it.
    pnlCentro->setAttribute(Qt::WA_TransparentForMouseEvents);

    pnlBorda = visual::painel(pnlInicio, "pnlBorda");
    pnlBorda->setAttribute(Qt::WA_StyledBackground);
    pnlBorda->setStyleSheet(QStringLiteral("#pnlBorda { background: white; border: 1px solid #8c9bab;"
                                           " border-radius: 3px; }"));
    pnlBorda->resize(520, 38);
    edtBusca = new QLineEdit(kTextoPadraoBusca, pnlBorda);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    edtBusca->setFrame(false);
    edtBusca->setProperty("tag", 0);
    edtBusca->setFont(visual::verdana(14));
    edtBusca->setStyleSheet(QStringLiteral("QLineEdit { color: #969696; background: transparent; }"));
    // Insets the text 10 px at each side and 2 px at top and bottom: inside the 520x38 box the
    // edit is 500x34 at (10,2).
    edtBusca->setGeometry(10, 2, pnlBorda->width() - 20, pnlBorda->height() - 4);

    pnlFundoBuscar = visual::painel(pnlInicio, "pnlFundoBuscar");
    pnlFundoBuscar->resize(110, 38);
    btnBuscar = visual::botaoInicio(pnlFundoBuscar, "btnBuscar", QStringLiteral("Buscar"));
    btnBuscar->setGeometry(0, 0, 110, 38);

    // The whole row: 520 + 110 + 4 = 634 wide and 38 high. Only its top is set here; its left is
    // set on resize.
    pnlCentro->resize(pnlBorda->width() + pnlFundoBuscar->width() + 4, pnlBorda->height());
    pnlCentro->move(0, kTopoBusca);

    imgHist = visual::rotulo(pnlInicio, "imgHist", QString());
    imgHist->setToolTip(QStringLiteral("Histórico de pesquisa"));
    imgHist->setPixmap(visual::iconeRelogio(26));
    imgFav = visual::rotulo(pnlInicio, "imgFav", QString());
    imgFav->setToolTip(QStringLiteral("Favoritos"));
    imgFav->setPixmap(visual::iconeEstrela(28, false));
    // Both icons are as high as the search box, so they line up with it.
    for (QLabel *l : {imgHist, imgFav}) {
        l->resize(30, 38);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
    }

    pnlFavBtns = visual::painel(pnlInicio, "pnlFavBtns", Qt::white);
    imgFavUp = visual::rotulo(pnlFavBtns, "imgFavUp", QString());
    imgFavUp->setToolTip(QStringLiteral("Mover para cima"));
    imgFavUp->setPixmap(visual::iconeSeta(16, true));
    imgFavDown = visual::rotulo(pnlFavBtns, "imgFavDown", QString());
    imgFavDown->setToolTip(QStringLiteral("Mover para baixo"));
    imgFavDown->setPixmap(visual::iconeSeta(16, false));
    imgFavDel = visual::rotulo(pnlFavBtns, "imgFavDel", QString());
    imgFavDel->setToolTip(QStringLiteral("Remover Favorito"));
    imgFavDel->setPixmap(visual::iconeExcluir(16));
    int x = 0;
    // The icons sit at x 0, 20 and 40, each 18 wide. At y 9 they are centred in the 36-high panel,
    // which ends up 60 wide.
    for (QLabel *l : {imgFavUp, imgFavDown, imgFavDel}) {
        l->setGeometry(x, 9, 18, 18);
        x += 20;
    }
    pnlFavBtns->resize(x, 36);
    pnlFavBtns->hide();

    pnlNada = visual::painel(pnlInicio, "pnlNada", Qt::white);
    pnlNada->resize(pnlBorda->width(), 96);
    pnlNada->hide();

    gridBusca = new QTableView(pnlInicio);
    gridBusca->setObjectName(QStringLiteral("gridBusca"));
    // The results grid is as wide as the search box.
    gridBusca->resize(pnlBorda->width(), 198);
    gridBusca->verticalHeader()->hide();
    gridBusca->hide();
}

QWidget *HomePanel::painelBotao(const char *painel, const char *botao, const QString &texto)
{
    QWidget *p = visual::painel(pnlBotoes, painel);
    p->resize(150, 40);
    QPushButton *b = visual::botaoInicio(p, botao, texto);
    b->setGeometry(0, 0, 150, 40);
    return p;
}

void HomePanel::criaBotoes()
{
    pnlBotoes = visual::painel(pnlInicio, "pnlBotoes");
    pnlBotoes->resize(pnlCentro->width() - 1, 44);
    pnlBuscaVeiculos =
        painelBotao("pnlBuscaVeiculos", "btnBuscaVeiculos", QStringLiteral("Busca por Veículos"));
    pnlBuscaImagens = painelBotao("pnlBuscaImagens", "btnBuscaImagens", QStringLiteral("Busca por Imagens"));
    pnlComparar = painelBotao("pnlComparar", "btnComparar", QStringLiteral("Comparar Produtos"));
    pnlImprimirCatalogo =
        painelBotao("pnlImprimirCatalogo", "btnImprimirCatalogo", QStringLiteral("Imprimir Catálogo"));
    // painelBotao returns only the panel, so the button is found again by its object name.
    btnImprimirCatalogo =
        pnlImprimirCatalogo->findChild<QPushButton *>(QStringLiteral("btnImprimirCatalogo"));
    // Shown only when the catalogue offers the simplified print.
    pnlImprimirCatalogo->hide();
    btnImprimirCatalogo->hide();
    // The results grid and the no-result panel open under the search box and overlap this row, so
    // the row goes beneath them.
    pnlBotoes->lower();
}

void HomePanel::criaImagens()
{
    imgTec = visual::rotulo(pnlInicio, "imgTec", QString());
    imgTec->setToolTip(QStringLiteral("Clique para enviar um email"));
    imgTec->setCursor(Qt::PointingHandCursor);
    imgQV = visual::rotulo(pnlInicio, "imgQV", QString());
    imgQV->setAlignment(Qt::AlignCenter);
    imgQV->setAttribute(Qt::WA_StyledBackground);
    imgQV->setStyleSheet(
        QStringLiteral("#imgQV { background: rgba(255, 255, 255, 225); border-radius: 4px; }"));
    imgBtn = visual::rotulo(pnlInicio, "imgBtn", QString());
    imgBtn->setCursor(Qt::PointingHandCursor);
    imgBtn->hide();

    pnlBase = visual::painel(pnlInicio, "pnlBase", Qt::white);
    auto *linha = new QHBoxLayout(pnlBase);
    linha->setContentsMargins(8, 4, 8, 4);
    lblBase = visual::rotulo(pnlBase, "lblBase", QStringLiteral("BASE DE DADOS INTERNA"));
    lblBase->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblBase->setProperty("tag", 1);
    lblGerarTraducao =
        visual::rotulo(pnlBase, "lblGerarTraducao", QStringLiteral("Gerar frases para tradução"));
    lblGerarTraducao->setStyleSheet(QStringLiteral("color: #0067b1; text-decoration: underline;"));
    lblGerarTraducao->setCursor(Qt::PointingHandCursor);
    lblGerarTraducao->setProperty("tag", 1);
    QLabel *fecha = visual::rotulo(pnlBase, "Label32", QStringLiteral("x"));
    fecha->setProperty("tag", 1);
    fecha->setCursor(Qt::PointingHandCursor);
    linha->addWidget(lblBase);
    linha->addSpacing(10);
    linha->addWidget(lblGerarTraducao);
    linha->addSpacing(10);
    linha->addWidget(fecha);
    // Sized once from its layout; later code only moves it.
    pnlBase->adjustSize();
    pnlBase->hide();
}

void HomePanel::pnlInicioResize()
{
    CentralizaControle(pnlCentro, true, false);
    // With pnlCentro at x 100, pnlBorda goes to 130, pnlFundoBuscar to 130 + 520 + 3 = 653,
    // imgHist to 130 - 5 - 30 = 95 and imgFav to 65.
    pnlBorda->move(pnlCentro->x() + imgFav->width(), pnlCentro->y());
    pnlFundoBuscar->move(pnlBorda->x() + pnlBorda->width() + 3, pnlBorda->y());
    pnlNada->move(pnlBorda->x(), pnlBorda->y() + pnlBorda->height());
    gridBusca->move(pnlBorda->x(), pnlBorda->y() + pnlBorda->height() + 1);
    imgHist->move(pnlBorda->x() - 5 - imgHist->width(), pnlBorda->y());
    imgFav->move(imgHist->x() - imgFav->width(), pnlBorda->y());
    // 520 - 4 * 18 + 5 = 453 past the box's left edge. The 60-wide panel then ends at 513, inside
    // the box's 520, and at y + 1 its 36 px fit in the box's 38.
    pnlFavBtns->move(pnlBorda->x() + pnlBorda->width() - 4 * imgFavUp->width() + 5, pnlBorda->y() + 1);
    // The button row starts 38 + 12 = 50 px below the top of the search box.
    pnlBotoes->move(pnlBorda->x(), pnlBorda->y() + pnlBorda->height() + kDistanciaBotoes);
    DistribuiControles({pnlBuscaVeiculos, pnlBuscaImagens, pnlComparar, pnlImprimirCatalogo}, false, true);
    pnlBotoes->hide();
    pnlBotoes->show();
    posicionaImagens();
}

void HomePanel::posicionaImagens()
{
    const int largura = pnlInicio->width();
    const int altura = pnlInicio->height();
    imgFundo->setGeometry(0, 0, largura, altura);
    // The background fills the panel and lies beneath every sibling.
    imgFundo->lower();
    const QPixmap tec = imgTec->pixmap();
    // A null pixmap gives a zero size, so the label takes no space.
    imgTec->resize(tec.isNull() ? QSize(0, 0) : tec.size());
    imgTec->move(16, altura - imgTec->height() - 12);
    const QPixmap qv = imgQV->pixmap();
    // Pads the pixmap by 16x8; with centred alignment that is 8 px at each side and 4 at top and
    // bottom of the rounded backdrop.
    imgQV->resize(qv.isNull() ? QSize(0, 0) : qv.size() + QSize(16, 8));
    imgQV->move(largura - imgQV->width() - 16, altura - imgQV->height() - 12);
    const QPixmap btn = imgBtn->pixmap();
    imgBtn->resize(btn.isNull() ? QSize(0, 0) : btn.size());
    // Centred across the panel. All three pictures keep a 12 px margin above the bottom edge.
    imgBtn->move((largura - imgBtn->width()) / 2, altura - imgBtn->height() - 12);
    pnlBase->move(12, 10);
}

bool HomePanel::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == pnlInicio && evento->type() == QEvent::Resize)
        pnlInicioResize();
    // Nothing is filtered out, so pnlInicio still gets its own resize event.
    return QObject::eventFilter(objeto, evento);
}

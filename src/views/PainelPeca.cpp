/*
 * Builds the whole part-view widget tree once, in the constructor, as a white pnlPeca on the given
 * tab with a vertical layout of header over a horizontal splitter. The splitter's left side is a
 * scroll area holding the kits grid and the components grid with its "sold separately" checkbox;
 * the right side is a scroll area holding the detail tab control with six pages and a print icon
 * in its corner. Widgets get object names equal to their fields, and a few captions are translated
 * at the end. The panel is left hidden; the object holds no state beyond the public pointers.
 */
#include "PainelPeca.h"
#include "ControlesVista.h"
#include "EstiloDetalhe.h"
#include "GradeVista.h"
#include "ImagemDados.h"
#include "ImagemVista.h"
#include "TPnlIndex.h"

#include "app/Visual.h"

#include "i18n/Traduz.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Sets the name and hands back the same pointer with its own type, so a widget can be created,
// named and stored in one expression.
template <class W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Draws the print icon as a white sheet on top, a grey rounded body and a white sheet below; every
// rectangle is a fraction of lado, so for 22 the body starts at y 8.36 and is 7.7 high. The lower
// sheet is drawn last so it covers the body's bottom edge.
QPixmap iconeImpressora(int lado)
{
    QPixmap px(lado, lado);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 70), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(lado * 0.25, lado * 0.1, lado * 0.5, lado * 0.3));
    p.setBrush(QColor(120, 120, 120));
    p.drawRoundedRect(QRectF(lado * 0.08, lado * 0.38, lado * 0.84, lado * 0.35), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(lado * 0.25, lado * 0.6, lado * 0.5, lado * 0.32));
    return px;
}

} // namespace

PainelPeca::PainelPeca(QWidget *tabPeca, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("PainelPeca"));
    pnlPeca = PainelBranco(tabPeca, "pnlPeca");
    auto *tudo = new QVBoxLayout(pnlPeca);
    tudo->setContentsMargins(6, 4, 6, 4);
    tudo->setSpacing(4);

    // Header: number, description, notice and star.
    lblPecaPartNumber = RotuloVista(pnlPeca, "lblPecaPartNumber", "Part Number");
    edtPecaPartNumber = CampoCabecalho(pnlPeca, "edtPecaPartNumber");
    edtPecaPartNumber->setFixedWidth(170);
    lblPecaDescricao = RotuloVista(pnlPeca, "lblPecaDescricao", "Peça");
    edtPecaDescricao = CampoCabecalho(pnlPeca, "edtPecaDescricao");
    lblPecaFabricante = RotuloVista(pnlPeca, "lblPecaFabricante", "Referência da Montadora");
    edtPecaFabricante = CampoCabecalho(pnlPeca, "edtPecaFabricante");
    // The manufacturer-reference pair is hidden from the start but still handed to CabecalhoVista,
    // so its place in the header exists.
    lblPecaFabricante->hide();
    edtPecaFabricante->hide();
    lblSubstDescont = AvisoVista(pnlPeca, "lblSubstDescont", "PRODUTO SUBSTITUÍDO POR");
    pnlSubst = PainelAvisoVista(pnlPeca, "pnlSubst", lblSubstDescont);
    imgFavPeca = EstrelaVista(pnlPeca, "imgFavPeca");
    QWidget *cabecalho = CabecalhoVista(pnlPeca,
                                        {{lblPecaPartNumber, edtPecaPartNumber},
                                         {lblPecaDescricao, edtPecaDescricao},
                                         {lblPecaFabricante, edtPecaFabricante}},
                                        pnlSubst, imgFavPeca);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalhoPeca"));
    tudo->addWidget(cabecalho);

    // Body: left column and detail pages side by side.
    splPeca = nomeado(new QSplitter(Qt::Horizontal, pnlPeca), "splPeca");
    // Neither side can be dragged down to nothing.
    splPeca->setChildrenCollapsible(false);
    splPeca->setHandleWidth(5);
    tudo->addWidget(splPeca, 1);

    ScrollPeca1 = nomeado(new QScrollArea(splPeca), "ScrollPeca1");
    ScrollPeca1->setWidgetResizable(true);
    ScrollPeca1->setFrameShape(QFrame::NoFrame);
    // Created without a parent; setWidget below takes it into the scroll area.
    QWidget *esquerda = PainelBranco(nullptr, "pnlPecaEsquerda");
    // The grids' widths follow the column by the view's own rule (fixed
    // widths set on every resize of the column), so they sit at the left.
    auto *coluna = new QVBoxLayout(esquerda);
    coluna->setContentsMargins(0, 0, 0, 0);
    lblReparosPeca = RotuloVista(esquerda, "lblReparosPeca", "Jogos de Reparo");
    coluna->addWidget(lblReparosPeca);
    gridPecaReparos = new GradeVista(QStringLiteral("gridPecaReparos"), esquerda);
    // Fixed widths start at the grids' minimums; the Qt::AlignLeft on addWidget keeps a
    // fixed-width grid at the left edge instead of centred.
    gridPecaReparos->setFixedWidth(kLarguraMinimaReparos);
    gridPecaReparos->setMinimumHeight(90);
    // Stretch 2 here against 5 for the components grid gives the components five sevenths of the
    // spare height.
    coluna->addWidget(gridPecaReparos, 2, Qt::AlignLeft);
    auto *linhaComp = new QHBoxLayout;
    // The right margin is 450 - 424 = 26 px, so at the design column width the checkbox row ends
    // where the 424 px components grid ends.
    linhaComp->setContentsMargins(0, 0, kMargemColuna, 0);
    lblComponentesPeca = RotuloVista(esquerda, "lblComponentesPeca", "Componentes");
    ckAvulsos = nomeado(new QCheckBox(QStringLiteral("Vendidos separadamente"), esquerda), "ckAvulsos");
    ckAvulsos->setFont(visual::verdana(12, false));
    linhaComp->addWidget(lblComponentesPeca);
    linhaComp->addStretch(1);
    linhaComp->addWidget(ckAvulsos);
    coluna->addLayout(linhaComp);
    gridPecaComponentes = new GradeVista(QStringLiteral("gridPecaComponentes"), esquerda);
    gridPecaComponentes->setFixedWidth(kLarguraMinimaComponentes);
    gridPecaComponentes->setAlturaLinha(115);
    coluna->addWidget(gridPecaComponentes, 5, Qt::AlignLeft);
    ScrollPeca1->setWidget(esquerda);
    ScrollPeca1->setMinimumWidth(200);

    ScrollPeca2 = nomeado(new QScrollArea(splPeca), "ScrollPeca2");
    ScrollPeca2->setWidgetResizable(true);
    ScrollPeca2->setFrameShape(QFrame::NoFrame);
    pagDetPeca = nomeado(new QTabWidget, "pagDetPeca");
    pagDetPeca->setTabPosition(QTabWidget::South);
    // 611 px minimum; together with the left scroll area's 200 px this sets how narrow the
    // splitter can get.
    pagDetPeca->setMinimumWidth(kLarguraMinimaDetalhe);
    // Longer translated captions scroll the tab row instead of widening the
    // page control past its column, which would push the print icon away.
    pagDetPeca->setUsesScrollButtons(true);
    // Captions are never shortened with an ellipsis; with the scroll buttons above, a long row
    // scrolls instead.
    pagDetPeca->tabBar()->setElideMode(Qt::ElideNone);
    EstiloDetalhe::Aplica(pagDetPeca->tabBar());
    // The style object the tab bar reports is given pagDetPeca as its QObject parent, so it is
    // deleted with the tab control.
    pagDetPeca->tabBar()->style()->setParent(pagDetPeca);
    pagDetPeca->setFont(visual::verdana(12, false));
    ScrollPeca2->setWidget(pagDetPeca);

    tabVista = PaginaVista(pagDetPeca, "tabVista", "Componentes");
    pnlVista = nomeado(new QFrame(tabVista), "pnlVista");
    pnlVista->setFrameShape(QFrame::Box);
    pnlVista->setLineWidth(1);
    pnlVista->setAutoFillBackground(true);
    QPalette figura = pnlVista->palette();
    figura.setColor(QPalette::Window, Qt::white);
    figura.setColor(QPalette::WindowText, Qt::black);
    pnlVista->setPalette(figura);
    imgVistaX = nomeado(new ImagemVista(pnlVista), "imgVistaX");
    // A one-widget stacked layout with 1 px margins makes the image fill the box frame just inside
    // its 1 px line.
    auto *encheVista = new QStackedLayout(pnlVista);
    encheVista->setContentsMargins(1, 1, 1, 1);
    encheVista->addWidget(imgVistaX);
    // A hidden 13 x 11 callout label at the figure page's origin, white with black text.
    pnlIndex = nomeado(new TPnlIndex(tabVista), "pnlIndex");
    pnlIndex->setGeometry(0, 0, 13, 11);
    pnlIndex->setFrameShape(QFrame::NoFrame);
    pnlIndex->setAlignment(Qt::AlignCenter);
    // The style hint lets Qt substitute another sans-serif face where this family is absent; size
    // is in pixels, 10.
    QFont pequena(QStringLiteral("MS Sans Serif"));
    pequena.setStyleHint(QFont::SansSerif);
    pequena.setPixelSize(10);
    pnlIndex->setFont(pequena);
    QPalette indice = pnlIndex->palette();
    indice.setColor(QPalette::Window, Qt::white);
    indice.setColor(QPalette::WindowText, Qt::black);
    pnlIndex->setPalette(indice);
    pnlIndex->hide();
    imgDBFigura = nomeado(new ImagemDados(QStringLiteral("FIGURA_DETALHADA"), tabVista), "imgDBFigura");
    imgDBFigura->setGuardiao(true);

    tabPecaObservacoes = PaginaVista(pagDetPeca, "tabPecaObservacoes", "Observações");
    auto *pilhaObs = new QStackedLayout(tabPecaObservacoes);
    // StackAll keeps both widgets shown at once with the current one raised, so the empty-page
    // notice sits under the text and is only seen when the text box is hidden or lowered.
    pilhaObs->setStackingMode(QStackedLayout::StackAll);
    pnlSemObsPeca = PainelVazioVista(tabPecaObservacoes, "pnlSemObsPeca", "Produto sem observações");
    mObsPeca = nomeado(new QPlainTextEdit(tabPecaObservacoes), "mObsPeca");
    mObsPeca->setReadOnly(true);
    mObsPeca->setFont(visual::verdana(13, false));
    pilhaObs->addWidget(pnlSemObsPeca);
    pilhaObs->addWidget(mObsPeca);
    pilhaObs->setCurrentWidget(mObsPeca);

    tabAplicacoesPeca = PaginaVista(pagDetPeca, "tabAplicacoesPeca", "Aplicações");
    gridVeiculosPeca =
        PaginaGradeVista(tabAplicacoesPeca, "lblVeiculosPeca", "Veículos de aplicação", "gridVeiculosPeca");
    tabReferenciasPeca = PaginaVista(pagDetPeca, "tabReferenciasPeca", "Referências");
    gridPecaReferencias = PaginaGradeVista(tabReferenciasPeca, "lblReferenciasPeca",
                                           "Referência dos Fabricantes", "gridPecaReferencias");
    tabInfoPeca = PaginaVista(pagDetPeca, "tabInfoPeca", "Informativos");
    gridPecaInfos =
        PaginaGradeVista(tabInfoPeca, "lblInfosPeca", "Informativos Relacionados", "gridPecaInfos");

    tabInfoTecPeca = PaginaVista(pagDetPeca, "tabInfoTecPeca", "Informações Técnicas");
    auto *pilhaInfo = new QStackedLayout(tabInfoTecPeca);
    // Same arrangement as the notes page: the empty notice under the read-only rich-text box,
    // which starts on top.
    pilhaInfo->setStackingMode(QStackedLayout::StackAll);
    pnlSemInfoTec = PainelVazioVista(tabInfoTecPeca, "pnlSemInfoTec", "Produto sem informações");
    mInfoTec = nomeado(new QTextEdit(tabInfoTecPeca), "mInfoTec");
    mInfoTec->setReadOnly(true);
    pilhaInfo->addWidget(pnlSemInfoTec);
    pilhaInfo->addWidget(mInfoTec);
    pilhaInfo->setCurrentWidget(mInfoTec);

    imgImprimirPeca = nomeado(new QLabel(pagDetPeca), "imgImprimirPeca");
    imgImprimirPeca->setPixmap(iconeImpressora(22));
    imgImprimirPeca->setToolTip(Traduz(QStringLiteral("Imprimir")));
    imgImprimirPeca->setCursor(Qt::PointingHandCursor);
    imgImprimirPeca->setFixedSize(24, 24);
    // Tabs sit at the bottom, so the icon goes in the bottom-right corner next to them.
    pagDetPeca->setCornerWidget(imgImprimirPeca, Qt::BottomRightCorner);

    splPeca->addWidget(ScrollPeca1);
    splPeca->addWidget(ScrollPeca2);
    // Only the detail side takes extra width when the splitter grows; the left column starts at
    // its 450 px design width and the detail side at 800.
    splPeca->setStretchFactor(0, 0);
    splPeca->setStretchFactor(1, 1);
    splPeca->setSizes({kLarguraColuna, 800});
    // These captions are created in Portuguese and passed through Traduz here in one pass.
    for (QLabel *l :
         {lblReparosPeca, lblComponentesPeca, lblPecaPartNumber, lblPecaDescricao, lblPecaFabricante})
        l->setText(Traduz(l->text()));
    ckAvulsos->setText(Traduz(ckAvulsos->text()));
    // Stays hidden until a part is shown.
    pnlPeca->hide();
}

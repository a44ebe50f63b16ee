/*
 * Builds the main window's frame as children of pnlTudo and places each piece by hand with move
 * and setGeometry, without a layout on pnlTudo itself. The constructor works in a fixed order: the
 * hidden bound images, the top-right menu with its badge, the separator line, the page control,
 * and then the footer. Nothing in this file reacts when pnlTudo is resized. Reposiciona must be
 * called for each new size, and AjustaMenu must be called whenever the menu captions change. The
 * two static tables describe the pages: kPaginas builds the tabs, and kPaginasFixas names every
 * page except tabInicio and ends with a null entry.
 */
#include "MainFrame.h"

#include "Visual.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Height of the header band. The logo inside it is 66 px tall (74 - 8), the one-pixel line sits at
// y 74, and the pages start at y 76.
constexpr int kAlturaCabecalho = 74;
// Height of the footer, measured up from pnlTudo's bottom. In a pnlTudo 600 px tall, the footer
// spans y 579 to 599 and the pages get 579 - 76 = 503 px.
constexpr int kAlturaRodape = 21;

} // namespace

// One entry per tab, added in this order by criaPaginas. The count of 15 is fixed in the header
// declaration, so adding a page means changing both places. Captions are UTF-8, and some keep
// trailing spaces that show in the tab text.
const MainFrame::Pagina MainFrame::kPaginas[15] = {
    {"tabInicio", "Início "},
    {"tabAUX", "AUX"},
    {"tabFotos", "Imagens "},
    {"tabPesqVeiculos", "Veículos "},
    {"tabComparar", "Comparar "},
    {"tabPeca", "[PEÇ]"},
    {"tabReparo", "[REP]"},
    {"tabComponente", "[COM]"},
    {"tabVeiculo", "[VEÍ]"},
    {"tabFabricante", "[MON]"},
    {"tabSubGrupo", "[IMG]"},
    {"tabInfo", "Informativos  "},
    {"tabSobre", "Soluções e Serviços  "},
    {"tabAjuda", "Ajuda"},
    {"tabTraduz", "Tradução"},
};

namespace {

// Every footer label goes through here so they all share one grey text colour.
QLabel *rotuloRodape(QWidget *pai, const char *nome, const QString &texto)
{
    QLabel *l = visual::rotulo(pai, nome, texto);
    l->setStyleSheet(QStringLiteral("color: #505050;"));
    return l;
}

// Returns a blank label that carries the name of its record field in the dynamic "dataField"
// property. Nothing in this file loads a picture into it.
QLabel *imagemVinculada(QWidget *pai, const char *nome, const char *campo)
{
    QLabel *img = visual::rotulo(pai, nome, QString());
    img->setProperty("dataField", QLatin1String(campo));
    return img;
}

} // namespace

// Lists the same fourteen pages as kPaginas minus tabInicio, but in a different order. The null
// entry ends the list, so a loop over it can stop there without needing a count.
const char *const MainFrame::kPaginasFixas[] = {
    "tabFotos",      "tabPesqVeiculos", "tabComparar", "tabPeca",       "tabReparo",
    "tabComponente", "tabVeiculo",      "tabSubGrupo", "tabFabricante", "tabSobre",
    "tabAUX",        "tabInfo",         "tabTraduz",   "tabAjuda",      nullptr,
};

// criaMenu ends by running AjustaMenu, which reads pnlTudo's current width. The menu's first
// position therefore depends on pnlTudo's size at construction until Reposiciona moves it again.
MainFrame::MainFrame(QWidget *tudo) : QObject(tudo), pnlTudo(tudo)
{
    setObjectName(QStringLiteral("MainFrame"));

    imgLogo = visual::rotulo(pnlTudo, "imgLogo", QString());
    imgLogo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    imgLogoX = visual::rotulo(pnlTudo, "imgLogoX", QString());
    imgLogoX->hide();

    // Holder of the pictures bound to the parameters record; never seen.
    pnlJvImages = visual::painel(pnlTudo, "pnlJvImages");
    pnlJvImages->hide();
    imgParamFundo = imagemVinculada(pnlJvImages, "imgParamFundo", "FUNDO_CATALOGO");
    imgParamLogo = imagemVinculada(pnlJvImages, "imgParamLogo", "LOGO_CATALOGO");
    imgParamTec = imagemVinculada(pnlJvImages, "imgParamTec", "ASSTEC_CATALOGO");
    imgDBBtnLink = imagemVinculada(pnlJvImages, "imgDBBtnLink", "IMG_BTN_LINK");

    criaMenu();

    pnlLinha = visual::painel(pnlTudo, "pnlLinha", visual::kPrata);

    criaPaginas();
    criaRodape();
}

void MainFrame::criaMenu()
{
    pnlMenuFundo = visual::painel(pnlTudo, "pnlMenuFundo");
    pnlMenu = visual::painel(pnlMenuFundo, "pnlMenu");
    // pnlMenu is a column: the 22 px lblMenuTop strip on top, then the row of buttons, then a
    // stretch that takes any extra height.
    auto *coluna = new QVBoxLayout(pnlMenu);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    lblMenuTop = visual::rotulo(pnlMenu, "lblMenuTop", QString());
    lblMenuTop->setFixedHeight(22);
    coluna->addWidget(lblMenuTop);
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    coluna->addLayout(linha);

    // Laid out from the right: Ajuda, Atualização, Soluções e Serviços, Informativos.
    btnInformativos = visual::botaoMenu(pnlMenu, "btnInformativos", QStringLiteral("Informativos"));
    btnSobre = visual::botaoMenu(pnlMenu, "btnSobre", QStringLiteral("Soluções e Serviços"));
    btnAtualizacao = visual::botaoMenu(pnlMenu, "btnAtualizacao", QStringLiteral("Atualização"));
    btnAjuda = visual::botaoMenu(pnlMenu, "btnAjuda", QStringLiteral("Ajuda"));
    const QList<QPushButton *> botoes{btnInformativos, btnSobre, btnAtualizacao, btnAjuda};
    // A 6 px blank label goes before every button except the first. The four buttons therefore
    // have three gaps, named lblEspacoMenu1 to lblEspacoMenu3.
    for (int i = 0; i < botoes.size(); ++i) {
        if (i > 0) {
            QLabel *espaco =
                visual::rotulo(pnlMenu, qPrintable(QStringLiteral("lblEspacoMenu%1").arg(i)), QString());
            espaco->setFixedWidth(6);
            linha->addWidget(espaco);
        }
        linha->addWidget(botoes[i]);
    }
    coluna->addStretch(1);

    // The badge is a child of pnlMenu but is kept out of its layouts, so it can overlap a button.
    // AjustaMenu positions it by hand.
    Notify = visual::rotulo(pnlMenu, "Notify", QString());
    Notify->setAlignment(Qt::AlignCenter);
    Notify->setFixedSize(20, 20);
    Notify->setStyleSheet(QStringLiteral("background: #d0021b; color: white; border-radius: 10px;"
                                         "font-weight: bold; font-size: 10px;"));
    Notify->hide();
    AjustaMenu();
    // Design place of the badge: over the top-right corner of its button.
    DistanciaNotify = 14;
}

void MainFrame::criaPaginas()
{
    // Document mode drops the frame around the pages. Each page is created without a parent and is
    // reparented by addTab. Only tabInicio is kept in a member.
    pagPrincipal = new QTabWidget(pnlTudo);
    pagPrincipal->setObjectName(QStringLiteral("pagPrincipal"));
    pagPrincipal->setDocumentMode(true);
    for (const Pagina &p : kPaginas) {
        auto *pagina = visual::painel(nullptr, p.nome, Qt::white);
        pagPrincipal->addTab(pagina, QString::fromUtf8(p.titulo));
        if (qstrcmp(p.nome, "tabInicio") == 0)
            tabInicio = pagina;
    }

    // findChild searches recursively, so it finds the pages even though the tab widget holds them
    // inside its inner stack.
    QWidget *tabAjuda = pagPrincipal->findChild<QWidget *>(QStringLiteral("tabAjuda"));
    ckVirtual = new QCheckBox(QStringLiteral("Virtual"), tabAjuda);
    ckVirtual->setObjectName(QStringLiteral("ckVirtual"));
    ckVirtual->setGeometry(20, 20, 120, 22);
    ckVirtual->hide();
    btnVoltar = new QPushButton(QStringLiteral("Voltar"), tabAjuda);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setGeometry(20, 50, 90, 26);
    btnVoltar->hide();
    // Voltar hides itself and the Virtual box together. Both start hidden, and nothing in this
    // file shows them.
    connect(btnVoltar, &QPushButton::clicked, this, [this] {
        btnVoltar->hide();
        ckVirtual->hide();
    });

    QWidget *tabAUX = pagPrincipal->findChild<QWidget *>(QStringLiteral("tabAUX"));
    // The memo is hidden and does not wrap, so each line of its text stays a single line of the
    // editor.
    mTraduz = new QPlainTextEdit(tabAUX);
    mTraduz->setObjectName(QStringLiteral("mTraduz"));
    mTraduz->setLineWrapMode(QPlainTextEdit::NoWrap);
    mTraduz->setPlainText(QStringLiteral("Memo invisível usado na função Traduz"));
    mTraduz->hide();

    PopupLabels = new QMenu(pnlTudo);
    PopupLabels->setObjectName(QStringLiteral("PopupLabels"));
    EditarLabel = PopupLabels->addAction(QStringLiteral("Editar Tooltip"));
    EditarLabel->setObjectName(QStringLiteral("EditarLabel"));
}

void MainFrame::criaRodape()
{
    pnlRodape = visual::painel(pnlTudo, "pnlRodape", Qt::white);
    pnlRodape->setStyleSheet(
        QStringLiteral("#pnlRodape { border-top: 1px solid silver; background: white; }"));
    auto *linha = new QHBoxLayout(pnlRodape);
    // The side margins of 10 px and the top margin of 1 px keep the text clear of the top border
    // drawn by the footer's style sheet.
    linha->setContentsMargins(10, 1, 10, 0);
    linha->setSpacing(5);

    lblPor = rotuloRodape(pnlRodape, "lblPor", QStringLiteral("Português"));
    lblDiv1 = rotuloRodape(pnlRodape, "lblDiv1", QStringLiteral("|"));
    lblEsp = rotuloRodape(pnlRodape, "lblEsp", QStringLiteral("Español"));
    lblDiv2 = rotuloRodape(pnlRodape, "lblDiv2", QStringLiteral("|"));
    lblIng = rotuloRodape(pnlRodape, "lblIng", QStringLiteral("English"));
    // The three language labels carry tag 1 and a hand cursor. English and its divider start
    // hidden, so only "Português | Español" shows at first.
    for (QLabel *l : {lblPor, lblEsp, lblIng}) {
        l->setProperty("tag", 1);
        l->setCursor(Qt::PointingHandCursor);
    }
    lblDiv2->hide();
    lblIng->hide();
    for (QLabel *l : {lblPor, lblDiv1, lblEsp, lblDiv2, lblIng})
        linha->addWidget(l);
    linha->addSpacing(20);

    pnlCapturar = visual::painel(pnlRodape, "pnlCapturar");
    auto *captura = new QHBoxLayout(pnlCapturar);
    captura->setContentsMargins(0, 0, 0, 0);
    captura->setSpacing(4);
    QLabel *icone = visual::rotulo(pnlCapturar, "imgCapturar", QString());
    icone->setPixmap(visual::iconeCamera(14));
    lblCapturar = rotuloRodape(pnlCapturar, "lblCapturar", QStringLiteral("Capturar Tela"));
    // The hand cursor is set on the icon, the text and the panel itself, so the whole capture area
    // reacts the same way under the mouse.
    for (QWidget *w : {static_cast<QWidget *>(icone), static_cast<QWidget *>(lblCapturar), pnlCapturar})
        w->setCursor(Qt::PointingHandCursor);
    captura->addWidget(icone);
    captura->addWidget(lblCapturar);
    linha->addWidget(pnlCapturar);
    // The stretch pushes the update notice and the privacy link to the right end of the footer.
    linha->addStretch(1);

    lblAtu = visual::rotulo(pnlRodape, "lblAtu", QString());
    lblAtu->setStyleSheet(QStringLiteral("color: red; font-style: italic;"));
    lblAtu->hide();
    linha->addWidget(lblAtu);
    linha->addSpacing(12);
    Label10 = rotuloRodape(pnlRodape, "Label10", QStringLiteral("Política de Privacidade"));
    Label10->setCursor(Qt::PointingHandCursor);
    linha->addWidget(Label10);
}

void MainFrame::AjustaMenu()
{
    // Captions change with the language: each button takes the width of
    // its text again, and the menu keeps its right edge.
    for (QPushButton *b : {btnInformativos, btnSobre, btnAtualizacao, btnAjuda})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 28);
    // The layout is invalidated and then activated at once, so the new minimum widths are already
    // in its size hint when adjustSize reads it.
    if (QLayout *l = pnlMenu->layout()) {
        l->invalidate();
        l->activate();
    }
    pnlMenu->adjustSize();
    pnlMenuFundo->resize(pnlMenu->size());
    // Keeps the menu 12 px from pnlTudo's right edge, the same rule Reposiciona uses.
    pnlMenuFundo->move(pnlTudo->width() - pnlMenuFundo->width() - 12, 0);
    // The badge's x is btnInformativos' right edge minus DistanciaNotify. For example, with the
    // button's right at x 99 and a distance of 14, the badge's left edge is at 100 - 14 = 86. Its
    // top is 10 px above the bottom of the 22 px strip, at y 12, so the 20 px badge rides over the
    // button row, which starts at y 22.
    Notify->move(btnInformativos->geometry().right() + 1 - DistanciaNotify, lblMenuTop->height() - 10);
    // Raising the badge keeps it drawn above the button it overlaps.
    Notify->raise();
}

void MainFrame::Reposiciona()
{
    const int largura = pnlTudo->width();
    const int altura = pnlTudo->height();
    imgLogo->setGeometry(12, 4, 300, kAlturaCabecalho - 8);
    // pnlJvImages is already hidden, and it is also kept far to the left, outside pnlTudo.
    pnlJvImages->move(-1000, 0);
    pnlMenuFundo->move(largura - pnlMenuFundo->width() - 12, 0);
    pnlLinha->setGeometry(0, kAlturaCabecalho, largura, 1);
    pnlRodape->setGeometry(0, altura - kAlturaRodape, largura, kAlturaRodape);
    const int topoPaginas = kAlturaCabecalho + 2;
    // The pages fill the space between the line and the footer, starting 2 px below the 74 px
    // header.
    pagPrincipal->setGeometry(0, topoPaginas, largura, pnlRodape->y() - topoPaginas);
}

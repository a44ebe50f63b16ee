/*
 * Builds the help tab's content inside a tab widget that already holds a page named "tabAjuda". A
 * white panel fills that tab and carries two fixed-size bordered cards, each a round symbol
 * picture over a text box. A third text box with the full instructions stays hidden until the
 * first card's button is clicked. That click swaps the cards panel for the instructions box and
 * shows the back button and the checkbox; btnVoltarClick swaps them back. Layout follows the tab
 * through the event filter and the tab widget's currentChanged signal, and text appears only once
 * Carrega has filled all three boxes from tParam.
 */
#include "PaginaAjuda.h"

#include "ControlesConteudo.h"
#include "LinksTexto.h"

#include "app/RotinasLayout.h"
#include "app/Visual.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Every card position in painel and the button placement below are worked out from these two
// sizes.
constexpr int kLarguraPainel = 380;
constexpr int kAlturaPainel = 340;
// Side of the square symbol picture; the glyph is drawn at half of it.
constexpr int kLadoImagem = 96;

// The panels' round picture with one symbol.
QPixmap figura(QChar simbolo)
{
    QPixmap pix(kLadoImagem, kLadoImagem);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(visual::kAzul);
    // Inset by 2 px on each side, so the antialiased edge of the circle is not clipped by the
    // pixmap border.
    p.drawEllipse(pix.rect().adjusted(2, 2, -2, -2));
    p.setPen(Qt::white);
    p.setFont(visual::verdana(kLadoImagem / 2, true));
    p.drawText(pix.rect(), Qt::AlignCenter, QString(simbolo));
    return pix;
}

} // namespace

PaginaAjuda::PaginaAjuda(QTabWidget *pagPrincipal, QPushButton *btnAjuda, QPushButton *voltar,
                         QCheckBox *virtualCk, db::AbstractDataset *tParam, LinksTexto *links,
                         QObject *parent)
    : QObject(parent), btnVoltar(voltar), ckVirtual(virtualCk), m_paginas(pagPrincipal), m_tParam(tParam)
{
    setObjectName(QStringLiteral("PaginaAjuda"));
    // Precondition: pagPrincipal must already own a widget with this object name, because it is
    // used at once below.
    tabAjuda = pagPrincipal->findChild<QWidget *>(QStringLiteral("tabAjuda"));
    pnlAjuda = visual::painel(tabAjuda, "pnlAjuda", Qt::white);
    pnlAjuda->setFocusPolicy(Qt::StrongFocus);
    // Both are filtered: a resize of the tab refits pnlAjuda to it, and a resize of pnlAjuda
    // spreads the cards again (see eventFilter).
    pnlAjuda->installEventFilter(this);
    tabAjuda->installEventFilter(this);
    pnlAjudaInicial =
        painel("pnlAjudaInicial", "imgAjuda", QLatin1Char('?'), "mAjuda", "AJUDA_INICIAL", &mAjuda);
    pnlAjudaContato =
        painel("pnlAjudaContato", "imgContato", QLatin1Char('@'), "mAjudaContato", "CONTATO", &mAjudaContato);
    QPushButton *instrucoes = conteudo::BotaoConteudo(pnlAjudaInicial, "AdvGlowButton5",
                                                      QStringLiteral("Acesse as Instruções Aqui"));
    // Centred on the card: (380 - 240) / 2 = 70, with its top 48 px above the card's bottom edge
    // (y 292).
    instrucoes->setGeometry((kLarguraPainel - 240) / 2, kAlturaPainel - 48, 240, 32);
    connect(instrucoes, &QPushButton::clicked, this, &PaginaAjuda::AdvGlowButton5Click);
    for (QTextEdit *t : {mAjuda, mAjudaContato})
        links->Acompanha(t, pnlAjuda);

    dbmAjuda = conteudo::TextoConteudo(tabAjuda, "dbmAjuda", QStringLiteral("AJUDA"));
    dbmAjuda->setFrameShape(QFrame::StyledPanel);
    dbmAjuda->document()->setDocumentMargin(14);
    dbmAjuda->setFocusPolicy(Qt::NoFocus);
    // Hidden until AdvGlowButton5Click; with NoFocus and the selection handler below, the user can
    // read it but cannot select in it.
    dbmAjuda->hide();
    connect(dbmAjuda, &QTextEdit::selectionChanged, this, &PaginaAjuda::dbmAjudaSelectionChange);

    ckVirtual->setToolTip(QStringLiteral("Ambiente de múltiplas Instâncias"));
    btnVoltar->setCursor(Qt::PointingHandCursor);
    connect(btnVoltar, &QPushButton::clicked, this, &PaginaAjuda::btnVoltarClick);
    connect(btnAjuda, &QPushButton::clicked, this, &PaginaAjuda::btnAjudaClick);
    // Relays the page out whenever the help tab becomes current, by any route and not only through
    // btnAjuda.
    connect(pagPrincipal, &QTabWidget::currentChanged, this, [this] {
        if (m_paginas->currentWidget() == tabAjuda)
            tabAjudaShow();
    });
}

QWidget *PaginaAjuda::painel(const char *nome, const char *imagem, QChar simbolo, const char *texto,
                             const char *coluna, QTextEdit **controleTexto)
{
    QWidget *p = visual::painel(pnlAjuda, nome, Qt::white);
    p->setAttribute(Qt::WA_StyledBackground);
    p->setStyleSheet(
        QStringLiteral("#%1 { border: 1px solid #d0d7de; background: white; }").arg(QLatin1String(nome)));
    p->resize(kLarguraPainel, kAlturaPainel);
    QLabel *img = visual::rotulo(p, imagem, QString());
    img->setPixmap(figura(simbolo));
    img->setGeometry((kLarguraPainel - kLadoImagem) / 2, 20, kLadoImagem, kLadoImagem);
    QTextEdit *t = conteudo::TextoConteudo(p, texto, QLatin1String(coluna));
    // Below the picture: x 16, y 132, width 348, height 340 - 96 - 100 = 144. This leaves room
    // above the button at y 292.
    t->setGeometry(16, kLadoImagem + 36, kLarguraPainel - 32, kAlturaPainel - kLadoImagem - 100);
    *controleTexto = t;
    return p;
}

void PaginaAjuda::Carrega()
{
    for (QTextEdit *t : {mAjuda, mAjudaContato, dbmAjuda})
        conteudo::CarregaTexto(t, m_tParam);
}

void PaginaAjuda::btnAjudaClick()
{
    conteudo::AbrePagina(
        m_paginas, tabAjuda, [this] { tabAjudaShow(); },
        [this] {
            // Usage counting is optional: option 3 is reported only when a handler was set.
            if (contaOpcao)
                contaOpcao(3);
        });
}

void PaginaAjuda::tabAjudaShow()
{
    // Sized explicitly here because the panel's own resize event only fires when its geometry
    // actually changes.
    pnlAjuda->setGeometry(tabAjuda->rect());
    pnlAjudaResize();
}

void PaginaAjuda::tabAjudaClose()
{
    conteudo::FechaPagina(m_paginas, tabAjuda);
}

void PaginaAjuda::pnlAjudaResize()
{
    DistribuiControles({pnlAjudaInicial, pnlAjudaContato}, false, true);
}

void PaginaAjuda::posicionaInstrucoes()
{
    btnVoltar->setGeometry(20, 12, 110, 30);
    ckVirtual->setGeometry(148, 16, 140, 22);
    // Fills the tab below the back row with 20 px side margins and never goes below 100 x 100. For
    // an 800 x 600 tab that is 760 x 536.
    dbmAjuda->setGeometry(20, 52, qMax(100, tabAjuda->width() - 40), qMax(100, tabAjuda->height() - 64));
}

void PaginaAjuda::AdvGlowButton5Click()
{
    // Placed before it is shown, so it appears at the tab's current size. Each raise puts the
    // widget above the cards panel.
    posicionaInstrucoes();
    dbmAjuda->show();
    dbmAjuda->raise();
    pnlAjuda->hide();
    btnVoltar->show();
    btnVoltar->raise();
    ckVirtual->show();
    ckVirtual->raise();
}

void PaginaAjuda::btnVoltarClick()
{
    dbmAjuda->hide();
    pnlAjuda->show();
    btnVoltar->hide();
    ckVirtual->hide();
    // The tab may have been resized while the instructions were up, so the cards are spread again.
    pnlAjudaResize();
}

void PaginaAjuda::dbmAjudaSelectionChange()
{
    QTextCursor c = dbmAjuda->textCursor();
    // Any selection is dropped at once. The check stops the loop, since resetting the cursor
    // without a selection ends the repeated signal.
    if (c.hasSelection()) {
        c.clearSelection();
        dbmAjuda->setTextCursor(c);
    }
}

bool PaginaAjuda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Resize) {
        if (objeto == tabAjuda) {
            pnlAjuda->setGeometry(tabAjuda->rect());
            // The instructions box and its buttons are repositioned only while they are shown.
            if (dbmAjuda->isVisibleTo(tabAjuda))
                posicionaInstrucoes();
        } else if (objeto == pnlAjuda) {
            pnlAjudaResize();
        }
    }
    // The events are only observed and passed on, never consumed.
    return QObject::eventFilter(objeto, evento);
}

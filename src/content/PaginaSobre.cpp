/*
 * Builds the "about" tab's content inside a tab widget that already holds a page named "tabSobre".
 * A white panel there carries three fixed-size bordered cards, each a picture, a text box and an
 * "Acesse aqui" button. Carrega fills every picture and text from the tParam columns given to
 * painel. Each time the tab is shown, a card stays visible only while its text box has text, and
 * the cards are then spread over the panel. The buttons report option numbers 8, 9 and 10 through
 * contaOpcao and open a link or a document named by language-suffixed columns.
 */
#include "PaginaSobre.h"

#include "ControlesConteudo.h"
#include "DocumentosConteudo.h"
#include "LinksTexto.h"

#include "app/RotinasLayout.h"
#include "app/Visual.h"
#include "i18n/Traduz.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Card size; the picture, text and button rectangles in painel are derived from these.
constexpr int kLarguraPainel = 320;
constexpr int kAlturaPainel = 440;
constexpr int kAlturaImagem = 180;

} // namespace

PaginaSobre::PaginaSobre(QTabWidget *pagPrincipal, QPushButton *btnSobre, db::AbstractDataset *tParam,
                         LinksTexto *links, QObject *parent)
    : QObject(parent), m_paginas(pagPrincipal), m_tParam(tParam)
{
    setObjectName(QStringLiteral("PaginaSobre"));
    tabSobre = pagPrincipal->findChild<QWidget *>(QStringLiteral("tabSobre"));
    pnlSobre = visual::painel(tabSobre, "pnlSobre", Qt::white);
    pnlSobre->setFocusPolicy(Qt::StrongFocus);
    pnlSobre->installEventFilter(this);
    tabSobre->installEventFilter(this);
    // Arguments in order: card name, picture label name, picture column, text box name, text
    // column, button name, and where to store the text box.
    pnlUniv = painel("pnlUniv", "imgUniv", "IMG_UNIVERSIDADE", "dbmUniv", "UNIVERSIDADE", "AdvGlowButton1",
                     &dbmUniv);
    pnlProdutos =
        painel("pnlProdutos", "imgSobre", "IMG_SOBRE", "dbmSobre", "SOBRE", "AdvGlowButton2", &dbmSobre);
    pnlCustomer = painel("pnlCustomer", "imgCustomer", "IMG_CUSTOMER_CENTRE", "dbmCustomer",
                         "CUSTOMER_CENTRE", "AdvGlowButton3", &dbmCustomer);
    for (QTextEdit *t : {dbmUniv, dbmSobre, dbmCustomer})
        links->Acompanha(t, pnlSobre);
    // findChild returns the first QPushButton under the card, which is the one painel adds.
    connect(pnlUniv->findChild<QPushButton *>(), &QPushButton::clicked, this,
            &PaginaSobre::AdvGlowButton1Click);
    connect(pnlProdutos->findChild<QPushButton *>(), &QPushButton::clicked, this,
            &PaginaSobre::AdvGlowButton2Click);
    connect(pnlCustomer->findChild<QPushButton *>(), &QPushButton::clicked, this,
            &PaginaSobre::AdvGlowButton3Click);
    // Hooks up the menu button that opens this page.
    connect(btnSobre, &QPushButton::clicked, this, &PaginaSobre::btnSobreClick);
    connect(pagPrincipal, &QTabWidget::currentChanged, this, [this] {
        if (m_paginas->currentWidget() == tabSobre)
            tabSobreShow();
    });
}

QWidget *PaginaSobre::painel(const char *nome, const char *imagem, const char *colunaImagem,
                             const char *texto, const char *colunaTexto, const char *botao,
                             QTextEdit **controleTexto)
{
    QWidget *p = visual::painel(pnlSobre, nome, Qt::white);
    p->setAttribute(Qt::WA_StyledBackground);
    p->setStyleSheet(
        QStringLiteral("#%1 { border: 1px solid #d0d7de; background: white; }").arg(QLatin1String(nome)));
    p->resize(kLarguraPainel, kAlturaPainel);
    QLabel *img = conteudo::ImagemConteudo(p, imagem, QLatin1String(colunaImagem));
    // The picture fills the card inside its 1 px border: 318 x 180.
    img->setGeometry(1, 1, kLarguraPainel - 2, kAlturaImagem);
    QTextEdit *t = conteudo::TextoConteudo(p, texto, QLatin1String(colunaTexto));
    // Below the picture: x 12, y 190, width 296, height 440 - 180 - 70 = 190, ending above the
    // button at y 392.
    t->setGeometry(12, kAlturaImagem + 10, kLarguraPainel - 24, kAlturaPainel - kAlturaImagem - 70);
    QPushButton *b = conteudo::BotaoConteudo(p, botao, QStringLiteral("Acesse aqui"));
    // Centred: (320 - 160) / 2 = 80, with its top 48 px above the card's bottom.
    b->setGeometry((kLarguraPainel - 160) / 2, kAlturaPainel - 48, 160, 32);
    *controleTexto = t;
    return p;
}

void PaginaSobre::Carrega()
{
    for (QWidget *p : {pnlUniv, pnlProdutos, pnlCustomer}) {
        // The card's picture label, whose column is read back through ColunaDe.
        auto *img = p->findChild<QLabel *>();
        const QPixmap pix = conteudo::ImagemColuna(m_tParam, conteudo::ColunaDe(img));
        // An empty pixmap is set unchanged. Any other is fitted into the label keeping its
        // proportions, so 636 x 360 becomes 318 x 180.
        img->setPixmap(pix.isNull() ? pix
                                    : pix.scaled(img->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    for (QTextEdit *t : {dbmUniv, dbmSobre, dbmCustomer})
        conteudo::CarregaTexto(t, m_tParam);
}

void PaginaSobre::conta(int opcao)
{
    // Usage counting is optional and is skipped when no handler is set.
    if (contaOpcao)
        contaOpcao(opcao);
}

void PaginaSobre::btnSobreClick()
{
    conteudo::AbrePagina(
        m_paginas, tabSobre, [this] { tabSobreShow(); }, [this] { conta(2); });
}

void PaginaSobre::tabSobreShow()
{
    pnlSobre->setGeometry(tabSobre->rect());
    // A card whose text box is empty is hidden before the cards are spread.
    pnlUniv->setVisible(conteudo::TemTexto(dbmUniv));
    pnlProdutos->setVisible(conteudo::TemTexto(dbmSobre));
    pnlCustomer->setVisible(conteudo::TemTexto(dbmCustomer));
    pnlSobreResize();
}

void PaginaSobre::tabSobreClose()
{
    conteudo::FechaPagina(m_paginas, tabSobre);
}

void PaginaSobre::pnlSobreResize()
{
    DistribuiControles({pnlUniv, pnlProdutos, pnlCustomer}, false, true);
}

void PaginaSobre::AdvGlowButton1Click()
{
    conta(8);
    // Both the link column and the document column get the current language suffix.
    conteudo::AbreLinkOuDocumento(m_tParam, QStringLiteral("LINK_UNIVERSIDADE") + SufixoIdioma(),
                                  QStringLiteral("ARQ_CRONOGRAMA") + SufixoIdioma());
}

void PaginaSobre::AdvGlowButton2Click()
{
    conta(9);
    // The link column is chosen by the current language suffix.
    conteudo::AbreLinkColuna(m_tParam, QStringLiteral("SOBRE_LINK") + SufixoIdioma());
}

void PaginaSobre::AdvGlowButton3Click()
{
    conta(10);
    conteudo::AbreLinkColuna(m_tParam, QStringLiteral("CUSTOMER_CENTRE_LINK") + SufixoIdioma());
}

bool PaginaSobre::eventFilter(QObject *objeto, QEvent *evento)
{
    // Same scheme as the help page: a tab resize refits the panel, and a panel resize spreads the
    // cards; events are never consumed.
    if (evento->type() == QEvent::Resize) {
        if (objeto == tabSobre)
            pnlSobre->setGeometry(tabSobre->rect());
        else if (objeto == pnlSobre)
            pnlSobreResize();
    }
    return QObject::eventFilter(objeto, evento);
}

/*
 * Adds zoom, pan and a full-screen window to a figure panel (pnlVista) that sits on a tab page. It
 * filters events of the page, the panel, the image and, later, the full-screen window. Ctrl+wheel
 * and keys call defineZoom and a left drag calls desloca; both pass the new rectangle through
 * limita, which bounds it to the page, and aplica, which sets it. Zoomed sizes scale m_base, the
 * panel rectangle that ajustou records after each run of the owner's fitting callback m_ajusta;
 * while m_base is empty, defineZoom just fits again. Full screen reparents the panel into a
 * separate top-level window and back.
 */
#include "ZoomFigura.h"
#include "PnlImagemDet.h"
#include "TPnlIndex.h"

#include "i18n/Traduz.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Four corner marks pointing out (full screen) or in (back).
QIcon iconeTelaCheia(bool sair)
{
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 70, 80), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const int a = 3, b = 16, t = 5;
    for (const QPoint canto : {QPoint(a, a), QPoint(b, a), QPoint(a, b), QPoint(b, b)}) {
        // dx and dy point inward from each corner. For the top-left corner (3,3), the enter icon
        // draws (3,8)-(3,3)-(8,3). The exit icon moves the vertex to (8,8) and flips the arms,
        // drawing (8,3)-(8,8)-(3,8).
        const int dx = canto.x() == a ? 1 : -1;
        const int dy = canto.y() == a ? 1 : -1;
        const QPoint c = sair ? canto + QPoint(dx * t, dy * t) : canto;
        const int sx = sair ? -dx : dx;
        const int sy = sair ? -dy : dy;
        g.drawPolyline(QPolygon{c + QPoint(0, sy * t), c, c + QPoint(sx * t, 0)});
    }
    return QIcon(p);
}

QToolButton *botao(QWidget *pai, const char *nome, bool sair)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(iconeTelaCheia(sair));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    // The button never takes keyboard focus, so the page keeps the zoom keys after a click.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QToolButton { background: rgba(255,255,255,200); border: 1px solid "
                       "#b8c2cc; border-radius: 3px; } QToolButton:hover { background: white; }"));
    b->resize(28, 28);
    return b;
}

} // namespace

ZoomFigura::ZoomFigura(QWidget *tabVista, QFrame *pnlVista, QWidget *imgVista, std::function<void()> ajusta,
                       std::function<QSize()> tamanhoImagem, QObject *parent)
    : QObject(parent), m_tabVista(tabVista), m_pnlVista(pnlVista), m_imgVista(imgVista),
      m_ajusta(std::move(ajusta)), m_tamanhoImagem(std::move(tamanhoImagem))
{
    setObjectName(QStringLiteral("ZoomFigura"));
    // The button is a child of the tab page, not of the panel, so it stays on the page when the
    // panel moves to the full-screen window.
    btnTelaCheia = botao(tabVista, "btnTelaCheia", false);
    connect(btnTelaCheia, &QToolButton::clicked, this, &ZoomFigura::entraTelaCheia);
    // A click on the figure gives the page the keys.
    tabVista->setFocusPolicy(Qt::ClickFocus);
    // All three are filtered because a wheel turn or a press may reach whichever of them is under
    // the pointer.
    for (QObject *o : {static_cast<QObject *>(tabVista), static_cast<QObject *>(pnlVista),
                       static_cast<QObject *>(imgVista)})
        o->installEventFilter(this);
    posicionaBotoes();
}

ZoomFigura::~ZoomFigura()
{
    // The figure panel belongs to the tab page; it never dies with the
    // full-screen window while the page lives. When the page went first,
    // the window takes the panel along.
    if (m_telaCheia) {
        if (m_pnlVista && m_tabVista && m_pnlVista->parentWidget() == m_telaCheia)
            m_pnlVista->setParent(m_tabVista);
        delete m_telaCheia;
    }
}

QWidget *ZoomFigura::pagina() const
{
    return telaCheia() ? m_telaCheia.data() : m_tabVista.data();
}

bool ZoomFigura::telaCheia() const
{
    // The window is only hidden when full screen ends, so its existence alone does not mean full
    // screen. The panel must also be its child.
    return m_telaCheia && m_pnlVista->parentWidget() == m_telaCheia;
}

void ZoomFigura::escalaChamadas(double escala)
{
    // Zoomed in, the callouts grow with the drawing's own label boxes;
    // zoomed out they keep their size, so they stay readable.
    escala = std::max(escala, 1.0);
    // Each callout's base size and pixel font are stored once, as dynamic properties, the first
    // time the scale is above 1. Later scales start from that base, so repeated calls never
    // compound. For example, base 20x14 at 1.5 becomes 30x21.
    for (TPnlIndex *p : PnlIndices(m_pnlVista)) {
        if (!p->property("tamanhoBase").isValid()) {
            if (escala == 1.0)
                continue;
            p->setProperty("tamanhoBase", p->size());
            p->setProperty("fonteBase", p->font().pixelSize());
        }
        const QSize base = p->property("tamanhoBase").toSize();
        p->resize(qRound(base.width() * escala), qRound(base.height() * escala));
        const int px = p->property("fonteBase").toInt();
        // pixelSize() is -1 when the font was set in points. In that case only the box is scaled.
        if (px > 0) {
            QFont f = p->font();
            f.setPixelSize(qRound(px * escala));
            p->setFont(f);
        }
    }
}

void ZoomFigura::ajustou()
{
    // Resets the callouts, sets zoom 1 and records the fitted geometry that later zoom sizes
    // multiply.
    escalaChamadas(1.0);
    m_zoom = 1.0;
    m_base = m_pnlVista->geometry();
    m_imgVista->unsetCursor();
    btnTelaCheia->setToolTip(Traduz(QStringLiteral("Tela cheia")));
    posicionaBotoes();
}

void ZoomFigura::posicionaBotoes()
{
    // Top left: the page may reach past a narrow window on the right.
    btnTelaCheia->move(6, 6);
    btnTelaCheia->raise();
    if (m_btnSair) {
        // The exit button sits 10 px from the window's top-right corner.
        m_btnSair->move(m_telaCheia->width() - m_btnSair->width() - 10, 10);
        m_btnSair->raise();
    }
}

QRect ZoomFigura::limita(QRect painel) const
{
    // Larger than the page: no empty margin is dragged in; smaller: centred.
    const QSize pag = pagina()->size();
    // Example on an 800 px wide page. A 1200 px panel at x=100 clamps to 0 and one at x=-500
    // clamps to -400. A 600 px panel is placed at 400-300 = 100.
    const auto eixo = [](int pos, int tamanho, int pagina) {
        if (tamanho > pagina)
            return std::clamp(pos, pagina - tamanho, 0);
        return qRound(pagina / 2.0) - qRound(tamanho / 2.0);
    };
    painel.moveTo(eixo(painel.x(), painel.width(), pag.width()),
                  eixo(painel.y(), painel.height(), pag.height()));
    return painel;
}

void ZoomFigura::aplica(QRect painel)
{
    // Callouts are re-placed and rescaled only when the size changes, so a pan just moves the
    // panel.
    const bool redimensiona = painel.size() != m_pnlVista->size();
    m_pnlVista->setGeometry(painel);
    if (redimensiona) {
        const QSize imagem = m_tamanhoImagem();
        if (!imagem.isEmpty())
            PosicionaPnlIndex(m_pnlVista, imagem.width(), imagem.height());
        escalaChamadas(m_zoom);
    }
    m_imgVista->setCursor(Qt::OpenHandCursor);
}

void ZoomFigura::defineZoom(double fator, QPoint ponto)
{
    fator = std::clamp(fator, kZoomMinimo, kZoomMaximo);
    // Whole steps land on whole scales (three steps are exactly 2x).
    if (std::abs(fator - std::round(fator)) < 1e-6)
        fator = std::round(fator);
    // Back at 1 the fitting itself places everything, to the pixel.
    if (std::abs(fator - 1.0) < 1e-9 || m_base.isEmpty() || m_tamanhoImagem().isEmpty()) {
        m_ajusta();
        return;
    }
    const QRect atual = m_pnlVista->geometry();
    // fx and fy are ponto's fraction across the current panel. The new top-left keeps the same
    // fraction under ponto. For example, a panel at x=0, 400 wide, with ponto x=100 gives fx 0.25;
    // at 800 wide, x = 100-200 = -100, before limita bounds it.
    const double fx = (ponto.x() - atual.x()) / double(atual.width());
    const double fy = (ponto.y() - atual.y()) / double(atual.height());
    const QSize tamanho(qRound(m_base.width() * fator), qRound(m_base.height() * fator));
    // Set before aplica so escalaChamadas scales the callouts with the new factor.
    m_zoom = fator;
    aplica(limita(
        QRect(QPoint(qRound(ponto.x() - fx * tamanho.width()), qRound(ponto.y() - fy * tamanho.height())),
              tamanho)));
}

void ZoomFigura::defineZoom(double fator)
{
    // Around the pointer when it is over the page, else the page's centre.
    const QPoint cursor = pagina()->mapFromGlobal(QCursor::pos());
    defineZoom(fator, pagina()->rect().contains(cursor) ? cursor : pagina()->rect().center());
}

void ZoomFigura::desloca(QPoint delta)
{
    // A fitted figure does not pan.
    if (ajustada())
        return;
    aplica(limita(m_pnlVista->geometry().translated(delta)));
}

void ZoomFigura::mostraChamada(TPnlIndex *chamada)
{
    if (ajustada() || !chamada || chamada->parentWidget() != m_pnlVista)
        return;
    // r is the callout's rectangle in page coordinates. It is panned toward the page centre, but
    // limita may stop it short of the exact centre.
    const QRect r(chamada->mapTo(pagina(), QPoint(0, 0)), chamada->size());
    if (pagina()->rect().contains(r))
        return;
    desloca(pagina()->rect().center() - r.center());
}

void ZoomFigura::entraTelaCheia()
{
    if (telaCheia())
        return;
    // The window is built once and reused. On exit it is only hidden. m_btnSair exists only from
    // here on, which is why posicionaBotoes checks it.
    if (!m_telaCheia) {
        m_telaCheia = new QWidget(nullptr, Qt::Window);
        m_telaCheia->setObjectName(QStringLiteral("frmFiguraTelaCheia"));
        m_telaCheia->setAttribute(Qt::WA_StyledBackground);
        m_telaCheia->setStyleSheet(QStringLiteral("#frmFiguraTelaCheia { background: white; }"));
        m_telaCheia->setFocusPolicy(Qt::StrongFocus);
        m_telaCheia->installEventFilter(this);
        m_btnSair = botao(m_telaCheia, "btnSairTelaCheia", true);
        connect(m_btnSair, &QToolButton::clicked, this, &ZoomFigura::saiTelaCheia);
    }
    m_btnSair->setToolTip(Traduz(QStringLiteral("Sair da tela cheia (Esc)")));
    m_telaCheia->setWindowTitle(m_tabVista->window()->windowTitle());
    // setParent hides a widget, so it must be shown again.
    m_pnlVista->setParent(m_telaCheia);
    m_pnlVista->show();
    // The whole screen the program is on, also where no window manager
    // honours the full-screen request.
    if (QScreen *tela = m_tabVista->screen())
        m_telaCheia->setGeometry(tela->geometry());
    m_telaCheia->showFullScreen();
    m_telaCheia->activateWindow();
    m_telaCheia->setFocus();
    // Fits to the window's new size, then places both buttons for that size.
    m_ajusta();
    posicionaBotoes();
}

void ZoomFigura::saiTelaCheia()
{
    if (!telaCheia())
        return;
    // Reparenting makes telaCheia() false from here on.
    m_pnlVista->setParent(m_tabVista);
    // Back under the page's other controls, where it was made.
    m_pnlVista->lower();
    m_pnlVista->show();
    m_telaCheia->hide();
    m_ajusta();
    // Gives the page focus back so the zoom keys keep working.
    m_tabVista->setFocus();
}

QPoint ZoomFigura::pontoNaPagina(QObject *objeto, QPointF local) const
{
    auto *w = static_cast<QWidget *>(objeto);
    // Event positions are local to the receiving widget. Zoom anchors and limita work in page
    // coordinates.
    return w == pagina() ? local.toPoint() : w->mapTo(pagina(), local.toPoint());
}

bool ZoomFigura::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool ehPagina = objeto == m_tabVista || objeto == m_telaCheia;
    const bool ehDesenho = objeto == m_pnlVista || objeto == m_imgVista;
    switch (evento->type()) {
    case QEvent::Wheel: {
        auto *e = static_cast<QWheelEvent *>(evento);
        // The plain wheel keeps scrolling whatever holds the page.
        if (!(e->modifiers() & Qt::ControlModifier))
            return false;
        // One standard wheel notch is 120 units and makes one step. Finer wheels give fractional
        // steps through pow.
        const double passos = e->angleDelta().y() / 120.0;
        // Zooms around the pointer. The event is consumed even when passos is 0.
        if (passos != 0)
            defineZoom(m_zoom * std::pow(kPasso, passos), pontoNaPagina(objeto, e->position()));
        e->accept();
        return true;
    }
    case QEvent::KeyPress: {
        if (!ehPagina)
            return false;
        auto *e = static_cast<QKeyEvent *>(evento);
        switch (e->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            defineZoom(m_zoom * kPasso);
            return true;
        case Qt::Key_Minus:
            defineZoom(m_zoom / kPasso);
            return true;
        case Qt::Key_0:
            m_ajusta();
            return true;
        // Esc is taken only in the full-screen window, so on the tab page it reaches the other
        // controls.
        case Qt::Key_Escape:
            if (objeto != m_telaCheia)
                return false;
            saiTelaCheia();
            return true;
        default:
            return false;
        }
    }
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(evento);
        // A drag starts only when zoomed and only on the drawing.
        if (!ehDesenho || e->button() != Qt::LeftButton || ajustada())
            return false;
        m_arrastando = true;
        // Global positions are used because the panel, and with it the local coordinates, moves
        // under the pointer during the drag.
        m_ultimo = e->globalPosition().toPoint();
        m_imgVista->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_arrastando)
            return false;
        auto *e = static_cast<QMouseEvent *>(evento);
        const QPoint agora = e->globalPosition().toPoint();
        desloca(agora - m_ultimo);
        m_ultimo = agora;
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_arrastando)
            return false;
        m_arrastando = false;
        // A fitted figure keeps the default cursor.
        if (!ajustada())
            m_imgVista->setCursor(Qt::OpenHandCursor);
        return true;
    case QEvent::MouseButtonDblClick:
        if (!ehDesenho || static_cast<QMouseEvent *>(evento)->button() != Qt::LeftButton)
            return false;
        m_ajusta();
        return true;
    // A window resize while full screen refits. Any page resize moves the buttons. The event is
    // never consumed.
    case QEvent::Resize:
        if (objeto == m_telaCheia && telaCheia())
            m_ajusta();
        if (ehPagina)
            posicionaBotoes();
        return false;
    default:
        return false;
    }
}

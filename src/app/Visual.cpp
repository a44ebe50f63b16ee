/*
 * Creates the main window's named widgets in the catalogue's colours and draws its small icons.
 * Each factory parents the new widget to pai and sets its object name, so Qt's parent ownership
 * frees it. The icons are painted on transparent square pixmaps, with every coordinate scaled from
 * the side length. fonteQueCabe is the piece shared with BotaoInicio, which shrinks its caption at
 * paint time to fit its current width. cobre prepares a picture to fill a fixed area without
 * distortion.
 */
#include "Visual.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QtMath>

namespace visual {

// The size is set in pixels, not points. The style hint lets Qt substitute a sans-serif face when
// Verdana is absent.
QFont verdana(int pixels, bool negrito)
{
    QFont f(QStringLiteral("Verdana"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

// The default invalid colour leaves the panel unpainted. A valid colour needs autoFillBackground
// for the Window role to be filled.
QWidget *painel(QWidget *pai, const char *nome, const QColor &fundo)
{
    auto *w = new QWidget(pai);
    w->setObjectName(QLatin1String(nome));
    if (fundo.isValid()) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, fundo);
        w->setPalette(p);
    }
    return w;
}

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

QPushButton *botaoMenu(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    // Dark blue bold text on a transparent background, turning a lighter blue under the mouse.
    b->setStyleSheet(QStringLiteral("QPushButton { color: #003a70; font-weight: bold; font-size: 13px;"
                                    " border: none; padding: 6px 12px; background: transparent; }"
                                    "QPushButton:hover { color: #0067b1; }"));
    return b;
}

// Sizes are tried from pixels down to 8, and the loop stops at the first that fits; if none fits,
// 8 stays. Example: width 92 and advances of 110, 100 and 91 px at 12, 11 and 10 give size 10.
// Bold is set first because it is wider.
QFont fonteQueCabe(QFont fonte, const QString &texto, int largura, int pixels)
{
    fonte.setBold(true);
    for (int tamanho = pixels; tamanho >= 8; --tamanho) {
        fonte.setPixelSize(tamanho);
        if (QFontMetrics(fonte).horizontalAdvance(texto) <= largura)
            break;
    }
    return fonte;
}

namespace {

// A home button: white bold caption on the blue of the home page, drawn in
// a smaller size when the caption would not fit (longer translations).
class BotaoInicio : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    // The button paints itself instead of using the style: a rounded fill, lighter while hovered.
    // It passes width()-8 to fonteQueCabe, leaving about 4 px of margin on each side.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(underMouse() ? QColor(0x00, 0x67, 0xb1) : QColor(0x00, 0x3a, 0x70));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        p.setFont(fonteQueCabe(verdana(12, true), text(), width() - 8, 12));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

QPushButton *botaoInicio(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new BotaoInicio(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setCursor(Qt::PointingHandCursor);
    // WA_Hover makes entering and leaving repaint the button, so the underMouse colour in
    // paintEvent updates.
    b->setAttribute(Qt::WA_Hover);
    return b;
}

namespace {

// The pixmap is transparent, so only the drawn strokes show on any background.
QPixmap tela(int lado)
{
    QPixmap pix(lado, lado);
    pix.fill(Qt::transparent);
    return pix;
}

} // namespace

QPixmap iconeCamera(int lado)
{
    QPixmap pix = tela(lado);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(80, 80, 80), 1.2));
    // The camera is laid out on a 14-unit grid. With lado 28, u is 2 and the body is the rectangle
    // at (2,8) of size 24×16.
    const qreal u = lado / 14.0;
    p.drawRoundedRect(QRectF(1 * u, 4 * u, 12 * u, 8 * u), 1.5 * u, 1.5 * u);
    p.drawRect(QRectF(4.5 * u, 2 * u, 5 * u, 2 * u));
    p.drawEllipse(QPointF(7 * u, 8 * u), 2.3 * u, 2.3 * u);
    return pix;
}

QPixmap iconeRelogio(int lado)
{
    QPixmap pix = tela(lado);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal c = lado / 2.0;
    p.setPen(QPen(kAzul, lado / 12.0));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c, c), c - lado / 10.0, c - lado / 10.0);
    p.drawLine(QPointF(c, c), QPointF(c, c - lado * 0.28));
    p.drawLine(QPointF(c, c), QPointF(c + lado * 0.2, c + lado * 0.1));
    return pix;
}

QPixmap iconeEstrela(int lado, bool cheia)
{
    QPixmap pix = tela(lado);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath estrela;
    const qreal c = lado / 2.0;
    const qreal externo = c - lado / 12.0;
    const qreal interno = externo * 0.45;
    // Ten points alternate between the outer and inner radius every 36°, starting straight up at
    // -90°. The inner radius is 0.45 of the outer. The whole star is shifted down by 0.05·lado.
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2) ? interno : externo;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c + r * qCos(a), c + 0.05 * lado + r * qSin(a));
        i == 0 ? estrela.moveTo(pt) : estrela.lineTo(pt);
    }
    estrela.closeSubpath();
    p.setPen(QPen(QColor(230, 160, 0), lado / 14.0));
    p.setBrush(cheia ? QColor(250, 190, 0) : QColor(Qt::white));
    p.drawPath(estrela);
    return pix;
}

QPixmap iconeSeta(int lado, bool paraCima)
{
    QPixmap pix = tela(lado);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kAzul);
    const qreal m = lado * 0.2;
    QPolygonF tri;
    if (paraCima)
        tri << QPointF(lado / 2.0, m) << QPointF(lado - m, lado - m) << QPointF(m, lado - m);
    else
        tri << QPointF(m, m) << QPointF(lado - m, m) << QPointF(lado / 2.0, lado - m);
    p.drawPolygon(tri);
    return pix;
}

QPixmap iconeExcluir(int lado)
{
    QPixmap pix = tela(lado);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 30, 30), lado / 7.0, Qt::SolidLine, Qt::RoundCap));
    const qreal m = lado * 0.25;
    p.drawLine(QPointF(m, m), QPointF(lado - m, lado - m));
    p.drawLine(QPointF(lado - m, m), QPointF(m, lado - m));
    return pix;
}

// KeepAspectRatioByExpanding makes both sides at least w×h. The copy is centred horizontally and
// taken from the top. Example: 400×300 into 200×200 scales to about 267×200 and crops from x=33.
QPixmap cobre(const QPixmap &origem, int w, int h)
{
    // A null source or a non-positive size gives a null pixmap.
    if (origem.isNull() || w <= 0 || h <= 0)
        return {};
    const QPixmap escalada = origem.scaled(w, h, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return escalada.copy((escalada.width() - w) / 2, 0, w, h);
}

} // namespace visual

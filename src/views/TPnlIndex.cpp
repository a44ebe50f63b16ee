/*
 * A QLabel callout that keeps its background and text colours in its palette and turns mouse
 * events into the OnClick and OnDblClick callbacks. A press clears m_clicou. A left release inside
 * the label fires OnClick and sets m_clicou. A double-click sets m_duplo so that the release after
 * it is swallowed, and it fires OnClick first when no click came before it.
 */
#include "TPnlIndex.h"

#include <QMouseEvent>

TPnlIndex::TPnlIndex(QWidget *parent) : QLabel(parent)
{
    // Without auto-fill the label would not paint the Window colour that setCorFundo puts in the
    // palette.
    setAutoFillBackground(true);
}

void TPnlIndex::setCorFundo(const QColor &cor)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, cor);
    setPalette(p);
}

QColor TPnlIndex::corFundo() const
{
    return palette().color(QPalette::Window);
}

void TPnlIndex::setCorFonte(const QColor &cor)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, cor);
    setPalette(p);
}

QColor TPnlIndex::corFonte() const
{
    return palette().color(QPalette::WindowText);
}

void TPnlIndex::setNegrito(bool negrito)
{
    QFont f = font();
    f.setBold(negrito);
    setFont(f);
}

void TPnlIndex::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
    // Each press starts a new gesture, so a click flagged by an earlier gesture does not count.
    m_clicou = false;
}

void TPnlIndex::mouseReleaseEvent(QMouseEvent *evento)
{
    evento->accept();
    // The release that ends a double-click is no click of its own.
    if (m_duplo) {
        m_duplo = false;
        return;
    }
    // A release outside the label (pressed, then dragged off) fires nothing.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()) && OnClick) {
        m_clicou = true;
        OnClick(this);
    }
}

void TPnlIndex::mouseDoubleClickEvent(QMouseEvent *evento)
{
    evento->accept();
    m_duplo = true;
    if (evento->button() != Qt::LeftButton)
        return;
    // A double-click always follows a click, also when the platform
    // delivered no release in between.
    if (!m_clicou && OnClick)
        OnClick(this);
    // It is cleared so that the next gesture starts from no click.
    m_clicou = false;
    if (OnDblClick)
        OnDblClick(this);
}

/*
 * A QLabel painted as a coloured button. Its colour is the palette's window colour, the text is
 * white, and a left release inside the label runs OnClick through Clica.
 */
#include "BotaoPagina.h"

#include <QMouseEvent>

BotaoPagina::BotaoPagina(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
}

QColor BotaoPagina::cor() const
{
    return palette().color(QPalette::Window);
}

void BotaoPagina::setCor(const QColor &cor)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, cor);
    setPalette(p);
}

void BotaoPagina::Clica()
{
    if (OnClick)
        OnClick(this);
}

void BotaoPagina::mouseReleaseEvent(QMouseEvent *evento)
{
    evento->accept();
    // Only a left release still inside the label counts, so dragging off the label before
    // releasing cancels the click.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        Clica();
}

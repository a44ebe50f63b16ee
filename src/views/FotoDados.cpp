/*
 * Paints the bound photo centred in the control, shrinking it with its aspect ratio kept only when
 * it is wider or taller than the control; smaller photos keep their own pixel size.
 */
#include "FotoDados.h"

#include <QPainter>

void FotoDados::paintEvent(QPaintEvent *)
{
    const QImage img = imagem();
    if (img.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize tamanho = img.size();
    if (tamanho.width() > width() || tamanho.height() > height())
        tamanho.scale(size(), Qt::KeepAspectRatio);
    const QRect alvo(QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2), tamanho);
    p.drawImage(alvo, img);
}

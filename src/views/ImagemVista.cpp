#include "ImagemVista.h"

#include <QPainter>

ImagemVista::ImagemVista(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImagemVista::setImagem(const QImage &imagem)
{
    m_imagem = imagem;
    m_cache = QPixmap();
    update();
}

void ImagemVista::setEsticar(bool esticar)
{
    if (m_esticar == esticar)
        return;
    m_esticar = esticar;
    m_cache = QPixmap();
    update();
}

void ImagemVista::paintEvent(QPaintEvent *)
{
    if (m_imagem.isNull())
        return;
    QPainter p(this);
    if (!m_esticar) {
        p.drawImage((width() - m_imagem.width()) / 2, (height() - m_imagem.height()) / 2, m_imagem);
        return;
    }
    const qreal escala = devicePixelRatioF();
    const QSize alvo = m_imagem.size().scaled(size(), Qt::KeepAspectRatio);
    if (alvo.isEmpty())
        return;
    if (m_cache.isNull() || m_cache.deviceIndependentSize().toSize() != alvo) {
        m_cache = QPixmap::fromImage(
            m_imagem.scaled(alvo * escala, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_cache.setDevicePixelRatio(escala);
    }
    p.drawPixmap((width() - alvo.width()) / 2, (height() - alvo.height()) / 2, m_cache);
}

/*
 * Draws one picture either at its own size or, when stretching is on, fitted to the widget with
 * its aspect ratio kept. Fitted copies up to kMaiorCache device pixels are scaled once and cached
 * until the size, the picture or the mode changes; larger ones are drawn piece by piece from the
 * original.
 */
#include "ImagemVista.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
// Pixels of the largest scaled copy kept for repainting.
constexpr qint64 kMaiorCache = 6'000'000;
} // namespace

ImagemVista::ImagemVista(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImagemVista::setImagem(const QImage &imagem)
{
    m_imagem = imagem;
    // Dropping the cache makes the next paint rescale from the new picture.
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

void ImagemVista::paintEvent(QPaintEvent *evento)
{
    if (m_imagem.isNull())
        return;
    QPainter p(this);
    if (!m_esticar) {
        // Unstretched pictures keep their size; one larger than the widget gets negative offsets
        // and shows only its centre.
        p.drawImage((width() - m_imagem.width()) / 2, (height() - m_imagem.height()) / 2, m_imagem);
        return;
    }
    const qreal escala = devicePixelRatioF();
    // For example, an 800x600 picture in a 400x400 widget fits to 400x300 and is centred 50 px
    // down.
    const QSize alvo = m_imagem.size().scaled(size(), Qt::KeepAspectRatio);
    if (alvo.isEmpty())
        return;
    const QRect destino(QPoint((width() - alvo.width()) / 2, (height() - alvo.height()) / 2), alvo);
    // A zoomed picture larger than a screen or two is not scaled whole: the
    // exposed part is drawn from the original at the shown scale.
    if (qint64(alvo.width()) * alvo.height() * escala * escala > kMaiorCache) {
        const QRect exposta = evento->rect() & destino;
        if (exposta.isEmpty())
            return;
        // fx and fy map widget pixels back to original pixels, so only the exposed rectangle's
        // source area is sampled.
        const double fx = double(m_imagem.width()) / destino.width();
        const double fy = double(m_imagem.height()) / destino.height();
        const QRectF origem((exposta.x() - destino.x()) * fx, (exposta.y() - destino.y()) * fy,
                            exposta.width() * fx, exposta.height() * fy);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(exposta), m_imagem, origem);
        m_cache = QPixmap();
        return;
    }
    // The cache is rebuilt only when its logical size differs from the new target, and it is
    // scaled at device pixel ratio so it stays sharp on high-density screens.
    if (m_cache.isNull() || m_cache.deviceIndependentSize().toSize() != alvo) {
        m_cache = QPixmap::fromImage(
            m_imagem.scaled(alvo * escala, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_cache.setDevicePixelRatio(escala);
    }
    p.drawPixmap((width() - alvo.width()) / 2, (height() - alvo.height()) / 2, m_cache);
}

/*
 * Reads picture bytes from memory and asks the decoder for a scaled-down size first when the
 * declared size exceeds maxLado.
 */
#include "LeituraImagem.h"

#include <QBuffer>
#include <QImageReader>

namespace platform {

QImage leImagemLimitada(const QByteArray &bytes, int maxLado)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    const QSize tamanho = leitor.size();
    // For example, 8000x2000 with maxLado 4096 is read as 4096x1024.
    if (tamanho.isValid() && (tamanho.width() > maxLado || tamanho.height() > maxLado))
        leitor.setScaledSize(tamanho.scaled(maxLado, maxLado, Qt::KeepAspectRatio));
    return leitor.read();
}

} // namespace platform

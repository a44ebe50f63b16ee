// The picture list of a picture package on any bytes: a list read as sound
// only names picture files that are plain names inside the package folder.

#include "update/ListaImagens.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ListaImagens lista = LeListaImagens(bytes);
    if (!lista.erro.isEmpty())
        return 0;
    for (const LinhaImagem &l : lista.linhas) {
        const QString nome = l.arquivo();
        if (nome.isEmpty())
            continue;
        if (nome == QLatin1String("..") || nome == QLatin1String(".") || nome.contains(QLatin1Char('/')) ||
            nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char(':')) || nome.contains(QChar(0)))
            __builtin_trap(); // a sound list never points outside the package folder
        if (l.tipo != QLatin1Char('P') && l.tipo != QLatin1Char('R'))
            __builtin_trap();
    }
    return 0;
}

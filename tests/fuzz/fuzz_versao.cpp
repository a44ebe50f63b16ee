// The update server's version file on any bytes: it reads as at most three
// lines without line ends, and every decision taken from it is defined.

#include "update/VersaoServidor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const VersaoServidor v = LeVersaoServidor(bytes);
    for (const QString *linha : {&v.linha1, &v.linha2, &v.linha3}) {
        if (linha->contains(QLatin1Char('\n')) || linha->contains(QLatin1Char('\r')))
            __builtin_trap(); // a line never carries a line end into the comparisons
    }
    bool ok = false;
    (void)v.pacoteImagens(&ok);
    if (v.carimbo().contains(QLatin1Char('X'), Qt::CaseInsensitive))
        __builtin_trap();
    (void)DecideAtualizacao(v, QStringLiteral("1.0.0.1"), v.carimbo(), ok ? v.pacoteImagens(&ok) : 0);
    return 0;
}

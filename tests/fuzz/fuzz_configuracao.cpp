// The settings files beside the program (conf.sis, Param.sis, lang.sis,
// url.sis) on any bytes: each reader takes them without fault, and the
// update address is only ever a web address.

#include "PastaTemporaria.h"
#include "app/ArquivosConfiguracao.h"
#include "app/RotinasArquivos.h"
#include "platform/Download.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace {
QString g_pasta;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    g_pasta = PastaTemporariaFuzz("configuracao");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const char *nome : {"conf.sis", "Param.sis", "lang.sis", "url.sis"}) {
        QFile f(g_pasta + QString::fromLatin1(nome));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    const ConfSis conf = LerConfSis(g_pasta);
    (void)conf.bancoImagens();
    (void)ParamSisVirtual(g_pasta);
    (void)ParamSisVirtualEntrada(g_pasta + QStringLiteral("Catalogo"));
    (void)LerLangSis(g_pasta);
    for (int linha = -1; linha < 4; ++linha)
        (void)LerArquivoTexto(g_pasta + QStringLiteral("conf.sis"), linha);
    const QString url = LerUrlSis(g_pasta);
    if (!url.isEmpty() && !platform::enderecoWeb(QUrl(url)))
        __builtin_trap();
    return 0;
}

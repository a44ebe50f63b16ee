// The package reader of the update on any bytes. Whatever the archive holds,
// nothing is written outside the target folder, a refused archive leaves
// the folder as it found it, and an accepted one leaves exactly the files
// it reports.

#include "PastaTemporaria.h"
#include "platform/ArchiveExtract.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {
QString g_raiz;  // holds only the target folder
QString g_pasta; // the target folder

QSet<QString> conteudo(const QString &pasta)
{
    const QStringList nomes =
        QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return QSet<QString>(nomes.begin(), nomes.end());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    g_raiz = PastaTemporariaFuzz("pacote");
    g_pasta = g_raiz + QStringLiteral("saida");
    QDir().mkpath(g_pasta);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    platform::ArchiveLimits limites;
    limites.maxEntries = 64;
    limites.maxEntryBytes = 1 << 20;
    limites.maxTotalBytes = 4 << 20;
    // Takes every entry but those whose name begins with "s", under its own
    // name: names with folders are refused by the reader itself.
    const platform::ArchiveResult r = platform::extractArchiveData(
        bytes, g_pasta,
        [](const QString &nome) { return nome.startsWith(QLatin1Char('s')) ? QString() : nome; }, limites);

    if (conteudo(g_raiz) != QSet<QString>{QStringLiteral("saida")})
        __builtin_trap(); // something was written beside the target folder
    const QSet<QString> escritos = conteudo(g_pasta);
    if (!r.ok && !escritos.isEmpty())
        __builtin_trap(); // a refused archive leaves nothing behind
    if (r.ok && escritos != QSet<QString>(r.files.begin(), r.files.end()))
        __builtin_trap(); // an accepted one leaves what it reports
    for (const QString &nome : escritos)
        QFile::remove(g_pasta + QLatin1Char('/') + nome); // not QDir: ":x" is no resource path here
    return 0;
}

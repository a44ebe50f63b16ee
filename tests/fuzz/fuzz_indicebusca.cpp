// libFuzzer target for the search index's cache file loader. Each input is
// taken as the file without its SHA-256, which is appended here, so that
// the fuzzer reaches the shape checks behind the sum the way a crafted file
// with a valid sum would. What loads is searched once, so an index that
// passed the checks but still points outside its pools shows up too.
//
// Built with clang from the loader's sources, against the gcc-built db and
// platform libraries of a normal build tree (build/):
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fPIC -Isrc \
//     $(pkg-config --cflags Qt6Core Qt6Gui) tests/fuzz/fuzz_indicebusca.cpp \
//     src/search/IndiceBuscaArquivo.cpp src/search/IndiceBusca.cpp \
//     src/search/LikeFirebird.cpp src/search/MapaBusca.cpp \
//     build/src/db/libcatalogo_db.a build/src/platform/libcatalogo_platform.a \
//     $(pkg-config --libs Qt6Core Qt6Gui) -lfbclient -o fuzz_indicebusca
//   ./fuzz_indicebusca corpus-copy/ tests/fuzz/corpus/indicebusca -max_total_time=60
// The seed in tests/fuzz/corpus/indicebusca is a small index that loads
// (five tables of one row, no identity).

#include "search/IndiceBusca.h"

#include <QBuffer>
#include <QCryptographicHash>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray arquivo(reinterpret_cast<const char *>(data), qsizetype(size));
    arquivo += QCryptographicHash::hash(arquivo, QCryptographicHash::Sha256);
    QBuffer origem(&arquivo);
    origem.open(QIODevice::ReadOnly);
    // An empty identity: a file naming none is the one that loads.
    const IndiceBusca::Identidade identidade;
    if (const auto indice = IndiceBusca::carregaDe(origem, identidade)) {
        const PadraoPreparado padrao{QByteArray("%A%"), QByteArray("%A_%")};
        for (const char *sufixo : {"", "_ESP", "_ING"})
            indice->busca(padrao, QString::fromLatin1(sufixo), QStringLiteral("ABR"));
    }
    return 0;
}

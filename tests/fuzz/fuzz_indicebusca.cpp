// libFuzzer target for the search index's cache file loader. Each input is
// taken as the file without its sum, which is appended here, so that
// the fuzzer reaches the shape checks behind the sum the way a crafted file
// with a valid sum would. What loads is searched once, so an index that
// passed the checks but still points outside its pools shows up too.
//
// The seed in tests/fuzz/corpus/indicebusca is a small index that loads
// (five tables of one row, no identity, three best-match entries).

#include "search/IndiceBusca.h"

#include <QBuffer>
#include <QCryptographicHash>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray arquivo(reinterpret_cast<const char *>(data), qsizetype(size));
    arquivo += QCryptographicHash::hash(arquivo, QCryptographicHash::Blake2b_256);
    QBuffer origem(&arquivo);
    origem.open(QIODevice::ReadOnly);
    // An empty identity: a file naming none is the one that loads.
    const IndiceBusca::Identidade identidade;
    if (const auto indice = IndiceBusca::carregaDe(origem, identidade)) {
        const PadraoPreparado padrao{QByteArray("%A%"), QByteArray("%A_%")};
        for (const char *sufixo : {"", "_ESP", "_ING"})
            indice->busca(padrao, QString::fromLatin1(sufixo), QStringLiteral("ABR"));
        indice->melhores(PadraoPreparado{QByteArray("VALVULA"), {}}, QStringLiteral("ABR"));
    }
    return 0;
}

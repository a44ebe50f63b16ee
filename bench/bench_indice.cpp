// Search index preparation on a catalogue folder: by the byte map the
// database's procedure gives and by the database row by row, against one
// run of the search query; loading the cache file; the memory while saving
// it against the memory held before.
//
//   bench_indice <folder with TELKA.FDB> [repetitions]

#include "search/ConsultaBusca.h"
#include "search/IndiceBusca.h"
#include "search/MapaBusca.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "db/QueryTemplates.h"
#include "i18n/TraducaoConsultas.h"

#include "CatalogoBusca.h"
#include "Medicao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_indice <catalogue folder> [repetitions]\n");
        return 2;
    }
    const QString pasta = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // Repetitions are at least 1: a non-numeric argument gives 0, which becomes 1. The default is
    // 3.
    const int vezes = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    db::Database d;
    abreCatalogoBench(d, pasta);
    const QString sufixo;
    const QString modelo = modeloBuscaBench(sufixo);
    // Opening the query and counting its records includes fetching every row. This time is the
    // baseline for the ratios printed below.
    const double consulta = medeMs(vezes, [&] {
        db::Dataset q(&d);
        q.setSelectSql(db::PreencheBusca(modelo, PadraoBusca(QStringLiteral("valvula"))));
        q.open();
        q.recordCount();
    });

    // Timed on its own so the report can show its share of the map preparation.
    const double derivar = medeMs(vezes, [&] { MapaBusca::deriva(d); });
    bool peloMapa = false;
    // Records whether the build really used the map; when it did not, the printed line says so.
    const double mapa = medeMs(vezes, [&] { peloMapa = IndiceBusca::constroi(d)->preparadoPeloMapa(); });
    // Setting BENCH_SEM_BANCO skips the row-by-row build. Otherwise it runs once, not vezes times.
    const int vezesBanco = qEnvironmentVariableIsSet("BENCH_SEM_BANCO") ? 0 : 1;
    const double banco =
        vezesBanco
            ? medeMs(vezesBanco, [&] { IndiceBusca::constroi(d, nullptr, IndiceBusca::Preparo::PeloBanco); })
            : 0.0;

    // A separate index is built outside any timing, only to be saved.
    auto indice = IndiceBusca::constroi(d);
    const QString arquivo = QDir::temp().filePath(QStringLiteral("bench-IndiceBusca.dat"));
    const double estavel = memoriaMb("VmRSS:");
    // Resident memory is read before the peak is reset, so the VmHWM read after the save reflects
    // the save. For example, steady 200 MB and peak 260 MB print +30 %; a steady value of 0 prints
    // 0 instead of dividing by it.
    zeraPico();
    QElapsedTimer e;
    e.start();
    indice->salva(arquivo);
    const double salvar = double(e.nsecsElapsed()) / 1e6;
    const double pico = memoriaMb("VmHWM:");
    const IndiceBusca::Identidade id = IndiceBusca::identidadeDe(d);
    // The identity taken from the open database is what carrega checks the file against on each
    // load.
    const double carregar = medeMs(vezes, [&] { IndiceBusca::carrega(arquivo, id); });

    std::printf("catalogue: %s\n", qPrintable(pasta));
    std::printf("one search query run (\"valvula\"): %.0f ms\n", consulta);
    std::printf("preparation by the byte map: %.0f ms (%.2f query runs)%s\n", mapa, mapa / consulta,
                peloMapa ? "" : " [no map: prepared by the database]");
    std::printf("  of which deriving and probing the byte map: %.0f ms\n", derivar);
    if (vezesBanco)
        std::printf("preparation by the database row by row: %.0f ms (%.2f query runs)\n", banco,
                    banco / consulta);
    std::printf("cache file: %.1f MB, saved in %.0f ms, loaded in %.0f ms\n",
                double(QFileInfo(arquivo).size()) / (1024.0 * 1024.0), salvar, carregar);
    std::printf("memory while saving: steady %.1f MB, peak %.1f MB (+%.1f %%)\n", estavel, pico,
                estavel > 0 ? 100.0 * (pico - estavel) / estavel : 0.0);
    QFile::remove(arquivo);
    return 0;
}

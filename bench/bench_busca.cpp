// Quick-search timings on a catalogue folder: the search query as written,
// the index path the program uses (pattern prepared by the database, scan,
// first screen of display rows read), and the in-memory floor (the scan
// alone over texts already prepared). Prints medians per pattern, the
// index preparation time against the query, and the index's memory.
//
//   bench_busca <folder with TELKA.FDB> [repetitions]

#include "app/RotinasTexto.h"
#include "search/ConsultaBusca.h"
#include "search/IndiceBusca.h"
#include "search/ResultadoBusca.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "db/QueryTemplates.h"
#include "db/TextCodec.h"
#include "i18n/TraducaoConsultas.h"

#include "CatalogoBusca.h"
#include "Medicao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_busca <catalogue folder> [repetitions]\n");
        return 2;
    }
    const QString pasta = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const int vezes = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    db::Database d;
    abreCatalogoBench(d, pasta);
    const QString sufixo;
    const QString modelo = modeloBuscaBench(sufixo);
    const QString mercado = db::CondicoesDoMercado(sufixo).mercado;

    QElapsedTimer e;
    e.start();
    const auto indice = IndiceBusca::constroi(d);
    const double preparo = double(e.elapsed());

    // Something an OE number looks like in this catalogue.
    db::Dataset ref(&d);
    ref.setSelectSql(
        QStringLiteral("SELECT FIRST 1 NUMERO_FABRICANTE FROM REFERENCIA_CRUZADA ORDER BY CHAVE"));
    ref.open();
    const QString numeroOE = ref.fieldByName(QStringLiteral("NUMERO_FABRICANTE")).asString();
    ref.close();

    // A part number as printed (grouped, with its leading zero) and an OE
    // number without its punctuation: found by the best-match section.
    db::Dataset peca(&d);
    peca.setSelectSql(
        QStringLiteral("SELECT FIRST 1 NUM_TELKA FROM PECA WHERE ATIVO = 'SIM' AND PECA = 'SIM' "
                       "AND MERCADO_ABR = 'SIM' ORDER BY CHAVE DESC"));
    peca.open();
    const QString impresso =
        QStringLiteral("0") + FormataNumeroTelka(peca.fieldByName(QStringLiteral("NUM_TELKA")).asString());
    peca.close();
    QString oeSemPontos = numeroOE;
    oeSemPontos.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    const QStringList textos{QStringLiteral("a"),
                             QStringLiteral("valvula"),
                             QStringLiteral("valvula rele"),
                             QStringLiteral("8036"),
                             numeroOE,
                             impresso,
                             oeSemPontos,
                             QStringLiteral("zzqx nada")};
    std::printf("catalogue: %s\nindex preparation: %.0f ms, memory %.1f MB\n\n", qPrintable(pasta), preparo,
                double(indice->memoriaAproximada()) / (1024.0 * 1024.0));
    std::printf("%-22s %8s %10s %10s %10s %8s %6s %8s\n", "pattern", "rows", "query ms", "index ms",
                "floor ms", "ratio", "best", "best ms");
    double consultaTotal = 0;
    for (const QString &texto : textos) {
        const QString padrao = PadraoBusca(texto);
        int linhas = 0;
        const double consulta = medeMs(vezes, [&] {
            db::Dataset q(&d);
            q.setSelectSql(db::PreencheBusca(modelo, padrao));
            q.open();
            linhas = q.recordCount();
        });
        consultaTotal += consulta;
        const double rapido = medeMs(vezes, [&] {
            ResultadoBusca r(&d);
            r.setModelo(modelo);
            const PadraoPreparado p = IndiceBusca::preparaPadrao(d, padrao);
            r.setAcertos(indice->busca(p, sufixo, mercado), indice->melhores(p, mercado));
            r.open(); // the first screen of rows with their display texts
        });
        const PadraoPreparado preparado = IndiceBusca::preparaPadrao(d, padrao);
        const double piso = medeMs(vezes, [&] { indice->busca(preparado, sufixo, mercado); });
        qsizetype melhores = 0;
        const double melhor = medeMs(vezes, [&] { melhores = indice->melhores(preparado, mercado).size(); });
        std::printf("%-22s %8d %10.1f %10.1f %10.1f %8.2f %6lld %8.3f\n", qPrintable(texto.left(22)), linhas,
                    consulta, rapido, piso, piso > 0 ? rapido / piso : 0.0, qlonglong(melhores), melhor);
    }
    std::printf("\nindex preparation / one query run: %.1f\n",
                preparo / (consultaTotal / double(textos.size())));
    return 0;
}

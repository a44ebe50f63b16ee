// The command-line lookup as a whole process, the way a dealer's system
// calls it: a copy of the program beside the catalogue, first with no index
// cache (the call prepares and saves it), then with the valid cache, then
// a hundred texts through standard input in one process. The search query
// run in this process gives the ratio.
//
//   bench_linhacomando <Catalogo program file> <folder with TELKA.FDB> [repetitions]

#include "search/ConsultaBusca.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "db/EmbeddedEngine.h"
#include "db/QueryTemplates.h"
#include "i18n/TraducaoConsultas.h"

#include "Medicao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

struct Execucao
{
    double ms = 0;
    int linhas = 0;
    bool ok = false;
};

Execucao executa(const QString &programa, const QStringList &argumentos, const QByteArray &entrada = {})
{
    QProcess p;
    QElapsedTimer e;
    e.start();
    p.start(programa, argumentos);
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(600000);
    Execucao r;
    r.ms = double(e.nsecsElapsed()) / 1e6;
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    r.linhas = int(p.readAllStandardOutput().count('\n'));
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_linhacomando <Catalogo> <catalogue folder> [repetitions]\n");
        return 2;
    }
    const QString original = QString::fromLocal8Bit(argv[1]);
    const QString catalogo =
        QDir(QString::fromLocal8Bit(argv[2])).absoluteFilePath(QStringLiteral("TELKA.FDB"));
    const int vezes = argc > 3 ? std::max(1, atoi(argv[3])) : 5;

    // The program file is copied: its folder is the program folder.
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("Catalogo"));
    QFile::copy(original, programa);
    QFile::setPermissions(programa, QFile::permissions(original));
    QDir(pasta.path()).mkpath(QStringLiteral("DB"));
    QFile::link(catalogo, pasta.filePath(QStringLiteral("DB/TELKA.FDB")));
    const QString cache = pasta.filePath(QStringLiteral("IndiceBusca.dat"));

    // The search query in this process, for the ratio; the engine shares
    // the program copy's lock folder, so both processes may hold the file.
    db::EmbeddedEngine::configure(pasta.path(), db::EmbeddedEngine::defaultLockDir(pasta.path()));
    db::Database d;
    d.setDatabaseName(catalogo);
    d.open();
    const QString modelo = TraduzConsulta(
        "tBusca",
        SubstituiMarcadorIdioma(
            db::SubstituiMarcadoresMercado(TextoConsultaBusca(), db::CondicoesDoMercado({})), {}),
        {});
    const auto consulta = [&](const QString &texto) {
        return medeMs(vezes, [&] {
            db::Dataset q(&d);
            q.setSelectSql(db::PreencheBusca(modelo, PadraoBusca(texto)));
            q.open();
            q.recordCount();
        });
    };
    db::Dataset numeros(&d);
    numeros.setSelectSql(QStringLiteral("SELECT FIRST 100 NUM_TELKA FROM PECA ORDER BY CHAVE DESC"));
    numeros.open();
    QByteArray cem;
    for (numeros.first(); !numeros.eof(); numeros.next())
        cem += numeros.fieldByName(QStringLiteral("NUM_TELKA")).asString().trimmed().toUtf8() + '\n';
    numeros.close();

    std::printf("catalogue: %s\n", qPrintable(catalogo));
    QFile::remove(cache);
    const Execucao fria = executa(programa, {"--search", "valvula"});
    std::printf("no cache (prepares and saves it): %.0f ms, %d rows%s\n", fria.ms, fria.linhas,
                fria.ok && QFile::exists(cache) ? "" : " [FAILED or no cache saved]");
    std::printf("\n%-16s %8s %12s %12s %8s\n", "text", "rows", "process ms", "query ms", "ratio");
    for (const QString &texto :
         {QStringLiteral("a"), QStringLiteral("valvula"), QStringLiteral("valvula rele"),
          QStringLiteral("8036"), QStringLiteral("zzqx nada")}) {
        QVector<double> t;
        Execucao r;
        for (int i = 0; i < vezes; ++i) {
            r = executa(programa, {"--search", texto});
            t << r.ms;
        }
        const double q = consulta(texto);
        std::printf("%-16s %8d %12.0f %12.0f %8.2f%s\n", qPrintable(texto), r.linhas, mediana(t), q,
                    mediana(t) / q, r.ok ? "" : " [FAILED]");
    }
    const Execucao lote = executa(programa, {"--search", "-"}, cem);
    std::printf("\n100 part numbers through standard input, one process: %.0f ms (%.1f ms each)%s\n", lote.ms,
                lote.ms / 100.0, lote.ok ? "" : " [FAILED]");
    return 0;
}

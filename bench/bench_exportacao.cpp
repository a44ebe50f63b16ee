// The simplified catalogue export of every group, as the export window runs
// it: for each group the rows collected, the pages laid out and written to
// the PDF, the longest stretch without a chance to repaint the window, and
// the peak memory of the process during the group. Prints figures; nothing
// is judged.
//
//   bench_exportacao <program folder with DB/TELKA.FDB and DB/IMG.FDB> [ABR|ALA|both]

#include "app/Globais.h"
#include "print/CatalogoSemJanela.h"
#include "print/ExportacaoCatalogo.h"

#include "Medicao.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_exportacao PASTA [ABR|ALA|both]\n");
        return 1;
    }
    PastaPrograma() = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const QString mercado = argc > 2 ? QString::fromLocal8Bit(argv[2]).toUpper() : QStringLiteral("ABR");
    CatalogoSemJanela catalogo;
    ExportacaoCatalogo e(&catalogo.dm);
    e.abr = mercado != QLatin1String("ALA");
    e.ala = mercado != QLatin1String("ABR");
    e.MontaFiltroImpresso();
    QTemporaryDir saida;

    // The longest time between two chances to repaint (the window's pulse).
    QElapsedTimer desdePulso;
    qint64 maiorIntervalo = 0;
    e.pulso = [&] {
        maiorIntervalo = std::max(maiorIntervalo, desdePulso.restart());
        QCoreApplication::processEvents();
    };

    std::printf("mercado %s, %s\n", qPrintable(mercado), qPrintable(PastaPrograma()));
    std::printf("%-24s %8s %8s %10s %10s %10s %8s %10s %10s\n", "grupo", "famílias", "linhas", "coleta s",
                "pdf s", "total s", "páginas", "MB pdf", "pico MB");
    QElapsedTimer geral;
    geral.start();
    double picoGeral = 0;
    for (int g = 0; g < ExportacaoCatalogo::Grupos().size(); ++g) {
        zeraPico();
        QElapsedTimer t;
        t.start();
        desdePulso.start();
        maiorIntervalo = 0;
        e.SelecionaGrupo(g);
        const int familias = e.tImagens->recordCount();
        double coleta = 0, pdf = 0;
        int linhas = 0;
        qint64 bytes = 0;
        int paginas = 0;
        if (familias > 0) {
            e.ColetaGrupo();
            linhas = e.tTemp.Tamanho();
            coleta = t.nsecsElapsed() / 1e9;
            // The group's file as the export writes it.
            const QString arquivo = ExportacaoCatalogo::NomeArquivo(saida.path(), QDate::currentDate(),
                                                                    ExportacaoCatalogo::Grupos()[g].texto);
            e.tImagens->first();
            QElapsedTimer tp;
            tp.start();
            e.EscreveGrupo(arquivo, ExportacaoCatalogo::Grupos()[g], &paginas);
            pdf = tp.nsecsElapsed() / 1e9;
            bytes = QFileInfo(arquivo).size();
            e.tTemp.Limpa();
        }
        const double pico = memoriaMb("VmHWM:");
        picoGeral = std::max(picoGeral, pico);
        std::printf(
            "%-24s %8d %8d %10.1f %10.1f %10.1f %8d %10.1f %10.0f   (maior intervalo sem pintar: %lld ms)\n",
            qPrintable(ExportacaoCatalogo::Grupos()[g].texto), familias, linhas, coleta, pdf,
            t.nsecsElapsed() / 1e9, paginas, bytes / 1e6, pico, static_cast<long long>(maiorIntervalo));
    }
    std::printf("todos os grupos: %.1f s, pico %.0f MB\n", geral.nsecsElapsed() / 1e9, picoGeral);
    return 0;
}

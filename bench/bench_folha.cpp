// The part sheet in the program as composed: from the menu entry "Tudo" to
// the preview shown, and to the printed PDF written, for the part with the
// most components among parts with a figure. Prints medians; nothing is
// judged.
//
//   bench_folha <program folder with DB/TELKA.FDB and DB/IMG.FDB> [rounds] [preview.png]
//
// With a picture file, the first preview shown is also saved there.

#include "app/Application.h"
#include "app/EstadoInicio.h"
#include "app/Globais.h"
#include "app/TfrmPrincipal.h"
#include "app/programa/Programa.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "platform/Dialogs.h"
#include "print/ImpressaoPeca.h"
#include "print/ModuloImpressao.h"
#include "print/ReportPreview.h"
#include "print/SaidaRelatorio.h"
#include "search/AreaAbas.h"
#include "search/ModuloBusca.h"

#include "ProgramaPronto.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Sorts a copy and takes the element at size/2, so an even count gives the upper middle: {3, 1, 4,
// 2} sorts to {1, 2, 3, 4} and yields 3. An empty list gives 0 rather than indexing out of range.
double mediana(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v[v.size() / 2];
}

// Returns 0 for an empty list, like mediana, so the report still prints when no figure was
// recorded.
double menor(const QVector<double> &v)
{
    return v.isEmpty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

double maior(const QVector<double> &v)
{
    return v.isEmpty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

// Answers every question with Yes: the preview of the internal database.
class Sim : public platform::DialogProvider
{
public:
    // Every message box is answered Yes without being shown, so no round ever waits on a person.
    int messageBox(platform::DialogKind, const QString &, const QString &, int, int) override
    {
        return platform::Yes;
    }
    // Any text prompt is declined: false is returned and the value is left as it was.
    bool inputBox(const QString &, const QString &, QString &, bool) override { return false; }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_folha <program folder> [rounds]\n");
        return 2;
    }
    // Offscreen is set only when the caller chose no platform, so the run can still be watched on
    // a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CatalogoApplication app(argc, argv);
    PastaPrograma() = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    // At least one round: a non-numeric argument makes atoi return 0, which becomes 1. The default
    // is 15.
    const int rodadas = argc > 2 ? std::max(1, atoi(argv[2])) : 15;
    const QString foto = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    Sim sim;
    // Installed before Programa is built, so questions asked during start-up are answered too; it
    // is removed at the end because sim lives on this stack.
    platform::setDialogProvider(&sim);

    Programa programa;
    TfrmPrincipal &principal = *programa.principal;
    const bool pronto = MostraEEsperaBanco(principal);
    ModuloBusca *busca = ModuloBusca::De(&principal);
    ImpressaoPeca *impressao = ModuloImpressao::Peca(&principal);
    // Exits with 1 unless the wait reports ready and both the search and the printing modules are
    // found on the main window.
    if (!pronto || !busca || !impressao) {
        std::fprintf(stderr, "bench_folha: the catalogue did not start\n");
        return 1;
    }

    db::Dataset pecas(programa.dm->Banco);
    // Picks one active ABR part that has at least one figure, ordered by its MONTAGEM row count
    // descending, so the sheet with the most components is measured.
    pecas.setSelectSql(QStringLiteral(
        "SELECT FIRST 1 PE.CHAVE, PE.NUM_TELKA, (SELECT COUNT(*) FROM MONTAGEM MO WHERE MO.CHAVE_PECA = "
        "PE.CHAVE) N FROM PECA PE WHERE PE.ATIVO = 'SIM' AND PE.MERCADO_ABR = 'SIM' AND EXISTS (SELECT 1 "
        "FROM MONTAGEM_FIGURA MF WHERE MF.CHAVE_PECA = PE.CHAVE) ORDER BY 3 DESC"));
    pecas.open();
    const int chave = pecas.fieldByName(QStringLiteral("CHAVE")).asInteger();
    const int componentes = pecas.fieldByName(QStringLiteral("N")).asInteger();
    const QString numero = pecas.fieldByName(QStringLiteral("NUM_TELKA")).asString();
    pecas.close();
    busca->Abas->AbrirPeca(chave);
    // Lets the newly opened part tab settle before any timing starts.
    QCoreApplication::processEvents();

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("folha.pdf"));
    // The printer dialog is replaced: the printer is pointed at a PDF in the temporary folder and
    // accepted, so printing needs no person. The lambda holds pdf by reference, hence the reset
    // before returning.
    DialogoImpressora() = [&pdf](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };

    QVector<double> previews, impressos;
    for (int i = 0; i < rodadas; ++i) {
        // Internal database: the question, then the preview painted.
        BancoLocal() = false;
        QElapsedTimer t;
        t.start();
        // The preview is modal: a short poll finds it once it is up.
        QTimer vigia;
        // trigger() below blocks inside the modal preview's own event loop; this 2 ms timer keeps
        // firing there until a ReportPreview is the active modal widget. It then stops itself,
        // forces a paint, records the elapsed time, saves the first grab if a file was given and
        // accepts the preview, which lets trigger() return.
        vigia.setInterval(2);
        QObject::connect(&vigia, &QTimer::timeout, &principal, [&] {
            auto *p = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            if (!p)
                return;
            vigia.stop();
            p->repaint();
            QCoreApplication::processEvents();
            previews << double(t.nsecsElapsed()) / 1e6;
            if (previews.size() == 1 && !foto.isEmpty())
                p->grab().save(foto);
            p->accept();
        });
        vigia.start();
        impressao->Tudo1->trigger();

        // With BancoLocal true the same menu entry writes the PDF. The old file is removed first,
        // so the existence check proves this round wrote it.
        BancoLocal() = true;
        QFile::remove(pdf);
        t.restart();
        impressao->Tudo1->trigger();
        // Read as soon as trigger() returns, so the figure spans the whole path from menu entry to
        // PDF on disk.
        impressos << double(t.nsecsElapsed()) / 1e6;
        if (!QFile::exists(pdf))
            std::fprintf(stderr, "bench_folha: no PDF written\n");
    }
    std::printf("catalogue: %s\npart: %s (%d components)\nrounds: %d\n"
                "menu entry to preview shown: median %.1f ms (min %.1f, max %.1f)\n"
                "menu entry to PDF written: median %.1f ms (min %.1f, max %.1f)\n",
                qPrintable(PastaPrograma()), qPrintable(numero), componentes, rodadas, mediana(previews),
                menor(previews), maior(previews), mediana(impressos), menor(impressos), maior(impressos));
    // Both globals are cleared before pdf and sim go out of scope.
    DialogoImpressora() = nullptr;
    platform::setDialogProvider(nullptr);
    return 0;
}

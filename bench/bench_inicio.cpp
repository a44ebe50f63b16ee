// Start-up time of the catalogue: from starting a process to the moment the
// main window reports both databases connected and the home page loaded
// (BancoPronto). Each run is a fresh process that builds the program's own
// objects in the program's order; the figures are printed, nothing is judged.
//
//   bench_inicio <program folder with DB/TELKA.FDB and DB/IMG.FDB> [runs]

#include "app/Application.h"
#include "app/Globais.h"
#include "app/TfrmPrincipal.h"
#include "app/WidgetDialogs.h"
#include "app/programa/Programa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

int filho(int argc, char **argv, const QString &pasta)
{
    CatalogoApplication app(argc, argv);
    PastaPrograma() = QDir(pasta).absolutePath() + QLatin1Char('/');
    WidgetDialogs caixas;
    platform::setDialogProvider(&caixas);
    Programa programa;
    TfrmPrincipal &principal = *programa.principal;
    QObject::connect(&principal, &TfrmPrincipal::bancoPronto, &app, [] {
        std::puts("PRONTO");
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    if (AplicacaoTerminada())
        return 2;
    principal.show();
    const int r = app.exec();
    platform::setDialogProvider(nullptr);
    return principal.BancoPronto ? r : 3;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--filho") == 0)
        return filho(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_inicio <program folder> [runs]\n");
        return 1;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    if (!QFile::exists(QDir(pasta).filePath(QStringLiteral("DB/TELKA.FDB")))) {
        std::fprintf(stderr, "bench_inicio: %s has no DB/TELKA.FDB\n", argv[1]);
        return 1;
    }
    const int execucoes = argc >= 3 ? qMax(1, atoi(argv[2])) : 7;
    const QString proprio = QString::fromLocal8Bit(argv[0]);

    QList<qint64> tempos;
    for (int i = 0; i < execucoes; ++i) {
        QProcess processo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (!ambiente.contains(QStringLiteral("QT_QPA_PLATFORM")))
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A copy of the program running on this machine must not stop the runs.
        ambiente.insert(QStringLiteral("CATALOGO_LOCK_NAME"), QStringLiteral("CATXXX-bench"));
        processo.setProcessEnvironment(ambiente);
        QElapsedTimer relogio;
        relogio.start();
        processo.start(proprio, {QStringLiteral("--filho"), pasta});
        qint64 pronto = -1;
        while (processo.waitForReadyRead(60000) || processo.state() == QProcess::Running) {
            if (processo.readAllStandardOutput().contains("PRONTO")) {
                pronto = relogio.elapsed();
                break;
            }
        }
        processo.waitForFinished(60000);
        if (pronto < 0) {
            std::fprintf(stderr, "run %d: the program did not get ready (exit %d)\n%s\n", i + 1,
                         processo.exitCode(), processo.readAllStandardError().constData());
            return 1;
        }
        std::printf("run %d: %lld ms\n", i + 1, static_cast<long long>(pronto));
        tempos << pronto;
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf(
        "start to BancoPronto: median %lld ms, min %lld ms, max %lld ms over %d runs (first run included)\n",
        static_cast<long long>(tempos.at(tempos.size() / 2)), static_cast<long long>(tempos.first()),
        static_cast<long long>(tempos.last()), int(tempos.size()));
    return 0;
}

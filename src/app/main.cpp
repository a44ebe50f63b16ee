// Entry point of the catalogue: one running copy per machine, then the data
// module, the main window and the tooltip editor, then the message loop.

#include "Admissao.h"
#include "Application.h"
#include "ChamadaJanela.h"
#include "Globais.h"
#include "TfrmPrincipal.h"
#include "WidgetDialogs.h"
#include "platform/SinalTermino.h"
#include "platform/SingleInstanceLock.h"
#include "print/ExportacaoLinhaComando.h"
#include "print/FolhaLinhaComando.h"
#include "programa/Programa.h"
#include "search/BuscaLinhaComando.h"
#include "update/AtualizacaoLinhaComando.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace {

QString arquivoDoPrograma(const char *argv0)
{
    const QString real = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return real.isEmpty() ? QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath() : real;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);

    // A search from the command line prints its rows and shows no window.
    QStringList textos;
    if (PedeBuscaLinhaComando(argumentos, &textos)) {
        QCoreApplication app(argc, argv);
        QTextStream saida(stdout), erro(stderr), entrada(stdin);
        return ExecutaBuscaLinhaComando(textos, saida, erro, &entrada);
    }

    // A part sheet is drawn off screen and written to its file.
    if (PedeFolhaLinhaComando(argumentos)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QTextStream erro(stderr);
        return ExecutaFolhaLinhaComando(argumentos, erro);
    }
    // So is the simplified catalogue of every group.
    if (PedeExportacaoLinhaComando(argumentos)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QTextStream saida(stdout), erro(stderr);
        return ExecutaExportacaoLinhaComando(argumentos, saida, erro);
    }

    // The unattended update and the version print show no window either.
    int codigo = 0;
    if (ExecutaModoAtualizacao(argc, argv, argumentos, &codigo))
        return codigo;

    // Held for the life of the process; the system frees it when it ends.
    static platform::SingleInstanceLock trava(NomeTravaUnica());
    if (!trava.tryLock()) {
        if (!AdmiteSegundaCopia(argumentos, arquivoDoPrograma(argv[0]))) {
            // The running copy comes to the front instead.
            QCoreApplication chamada(argc, argv);
            ChamadaJanela::ChamaCopiaAtiva(NomeTravaUnica());
            return 0;
        }
    }

    CatalogoApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Catálogo Eletrônico TELKA"));
    WidgetDialogs caixas;
    platform::setDialogProvider(&caixas);

    Programa programa;
    TfrmPrincipal &principal = *programa.principal;
    // Only the copy holding the lock answers a second start.
    if (trava.isLocked())
        new ChamadaJanela(NomeTravaUnica(), &principal);
    // A termination request closes the window the usual way; the handler is
    // taken back from the database engine once it has started.
    platform::SinalTermino termino;
    QObject::connect(&termino, &platform::SinalTermino::terminoPedido, &principal, &QWidget::close);
    QObject::connect(&principal, &TfrmPrincipal::bancoPronto, &termino, &platform::SinalTermino::instala);
    int resultado = 0;
    if (!AplicacaoTerminada()) {
        principal.show();
        resultado = app.exec();
    }
    platform::setDialogProvider(nullptr);
    return resultado;
}

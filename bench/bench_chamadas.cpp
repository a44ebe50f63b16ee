// Callouts of an exploded figure: the time to create, name, lay out and
// paint n callouts on a figure in a window as full of widgets as the
// program's, for n = 100, 1,000 and 5,000, and to free them again. With
// "--antigo" it also times naming each callout by searching the window (the
// way a single callout is named) for the smaller counts.

#include "app/RotinasTexto.h"
#include "views/PnlImagemDet.h"
#include "views/TPnlIndex.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>

namespace {

double cria(QWidget *figura, TPnlIndex *modelo, int n, bool porBusca)
{
    QElapsedTimer t;
    t.start();
    NomesLivres nomes(figura->window(), QStringLiteral("XpnlIndex"));
    for (int i = 0; i < n; ++i)
        CriaPnlIndex(figura, modelo, i + 1, 0, 0, QString::number(i + 1), (i * 37) % 470, (i * 53) % 487, i,
                     nullptr, QStringLiteral("Produto vendido separadamente"), Qt::PointingHandCursor,
                     porBusca ? nullptr : &nomes);
    AplicaFontePnlIndex(figura, true);
    ReposicionaPnlIndex(figura, 800, 600);
    figura->repaint();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

double libera(QWidget *figura)
{
    QElapsedTimer t;
    t.start();
    LiberaPnlIndex(figura);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool antigo = app.arguments().contains(QStringLiteral("--antigo"));
    QWidget janela;
    janela.resize(1024, 680);
    auto *layout = new QVBoxLayout(&janela);
    // The rest of the window: some thousands of named widgets.
    auto *resto = new QWidget;
    for (int i = 0; i < 3000; ++i) {
        auto *l = new QLabel(QString::number(i), resto);
        l->setObjectName(QStringLiteral("lbl%1").arg(i));
        l->hide();
    }
    layout->addWidget(resto);
    auto *figura = new QWidget;
    figura->setFixedSize(487, 470);
    layout->addWidget(figura);
    auto *modelo = new TPnlIndex(&janela);
    modelo->hide();
    janela.show();
    QCoreApplication::processEvents();

    std::printf("callouts   create+show ms   free ms%s\n", antigo ? "   create, named by search, ms" : "");
    for (int n : {100, 1000, 5000}) {
        const double criar = cria(figura, modelo, n, false);
        const double liberar = libera(figura);
        std::printf("%8d   %14.1f   %7.1f", n, criar, liberar);
        if (antigo && n <= 1000) {
            std::printf("   %14.1f", cria(figura, modelo, n, true));
            libera(figura);
        }
        std::printf("\n");
    }
    return 0;
}

// Browsing by pictures and searching by vehicle in the program as composed:
// a group's picture page shown (tiles filled and painted), a page change,
// and each vehicle-list choice up to both grids filled and painted. Prints
// medians; nothing is judged.
//
//   bench_buscas <program folder with DB/TELKA.FDB and DB/IMG.FDB> [choices]

#include "ProgramaPronto.h"
#include "app/Application.h"
#include "app/Globais.h"
#include "app/TfrmPrincipal.h"
#include "app/WidgetDialogs.h"
#include "app/programa/Programa.h"
#include "db/Dataset.h"
#include "views/BotaoPagina.h"
#include "views/BuscaVeiculos.h"
#include "views/PaginaImagens.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Wall time, and the process's processor time (the embedded engine runs in
// it): on a busy machine the second shows what the step itself costs.
struct Medidas
{
    QVector<double> ms;
    QVector<double> cpu;
    void mede(QWidget *janela, const std::function<void()> &passo)
    {
        QElapsedTimer t;
        t.start();
        const std::clock_t c = std::clock();
        passo();
        // The events run and the window is painted, as the user sees it.
        QCoreApplication::processEvents();
        janela->repaint();
        ms << double(t.nsecsElapsed()) / 1e6;
        cpu << double(std::clock() - c) * 1000.0 / CLOCKS_PER_SEC;
    }
    static double mediana(QVector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    void imprime(const char *oque) const
    {
        if (ms.isEmpty()) {
            std::printf("%s: no sample\n", oque);
            return;
        }
        std::printf("%s: median %.1f ms (min %.1f, max %.1f, n %d; processor time median %.1f ms)\n", oque,
                    mediana(ms), *std::min_element(ms.begin(), ms.end()),
                    *std::max_element(ms.begin(), ms.end()), int(ms.size()), mediana(cpu));
    }
};

// Picks the item as with the mouse.
void escolhe(QComboBox *lista, int i)
{
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_buscas <program folder> [choices]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CatalogoApplication app(argc, argv);
    PastaPrograma() = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const int escolhas = argc > 2 ? std::max(1, atoi(argv[2])) : 15;
    WidgetDialogs caixas;
    platform::setDialogProvider(&caixas);

    Programa programa;
    TfrmPrincipal &principal = *programa.principal;
    const bool pronto = MostraEEsperaBanco(principal);
    auto *imagens = principal.findChild<PaginaImagens *>();
    auto *veiculos = principal.findChild<BuscaVeiculos *>();
    if (!pronto || !imagens || !veiculos) {
        std::fprintf(stderr, "bench_buscas: the catalogue did not start\n");
        return 1;
    }
    std::printf("catalogue: %s\n", qPrintable(PastaPrograma()));

    // Pictures: each group shown afresh (its page rebuilt), then the pages.
    Medidas grupo, pagina;
    QPushButton *grupos[] = {imagens->btnGrupoEletro, imagens->btnGrupoPneuma, imagens->btnGrupoTest};
    grupo.mede(&principal, [&] { imagens->btnBuscaImagensClick(); });
    for (int volta = 0; volta < std::max(1, escolhas / 4); ++volta) {
        for (QPushButton *b : grupos)
            grupo.mede(&principal, [&] { imagens->SelecionaGrupoImagens(b); });
    }
    // The group of every family has the most pages.
    for (QPushButton *b : grupos) {
        if (PaginaImagens::CodigoGrupo(b->text()) == QLatin1String("X"))
            imagens->SelecionaGrupoImagens(b);
    }
    const int paginas = imagens->QuantidadePaginas();
    for (int volta = 0; volta < escolhas && paginas > 1; ++volta) {
        const bool ida = (volta / (paginas - 1)) % 2 == 0;
        pagina.mede(&principal,
                    [&] { ida ? imagens->pnlFotoPaginaProxClick() : imagens->pnlFotoPaginaAntClick(); });
    }
    std::printf("families: %d (%d pages)\n", imagens->tFotos->recordCount(), paginas);
    grupo.imprime("picture page of a group, shown and painted");
    pagina.imprime("page change, 15 tiles filled and painted");

    // Vehicles: the first show fills the eight lists; then each choice.
    Medidas primeira, fabricante, modelo, inferiores;
    primeira.mede(&principal, [&] { veiculos->btnBuscaVeiculosClick(); });
    QComboBox *fab = veiculos->cmbFabricante2;
    for (int i = 1; i <= escolhas && fab->count() > 1; ++i) {
        const int item = 1 + (i * 7919) % (fab->count() - 1);
        fabricante.mede(&principal, [&] { escolhe(fab, item); });
        if (veiculos->cmbModelo2->count() > 1)
            modelo.mede(&principal, [&] { escolhe(veiculos->cmbModelo2, 1); });
        QComboBox *lista = veiculos->Listas()[2 + i % 6].combo;
        if (lista->count() > 1)
            inferiores.mede(&principal, [&] { escolhe(lista, 1 + i % (lista->count() - 1)); });
    }
    // A lower list alone, every manufacturer: the widest result.
    Medidas sozinhas;
    escolhe(fab, 0);
    for (int i = 1; i <= escolhas; ++i) {
        QComboBox *lista = veiculos->Listas()[2 + i % 6].combo;
        for (const BuscaVeiculos::Lista &l : veiculos->Listas())
            l.combo->setCurrentIndex(0);
        if (lista->count() > 1)
            sozinhas.mede(&principal, [&] { escolhe(lista, 1 + i % (lista->count() - 1)); });
    }
    std::printf("vehicles: %d manufacturers in the list\n", fab->count() - 1);
    primeira.imprime("vehicle page, first show (eight lists and the search)");
    fabricante.imprime("manufacturer chosen, models refilled, both grids filled and painted");
    modelo.imprime("model chosen, both grids filled and painted");
    inferiores.imprime("type/group/traction/engine/transmission/year chosen after a model, both grids filled "
                       "and painted");
    sozinhas.imprime(
        "type/group/traction/engine/transmission/year chosen alone, both grids filled and painted");
    platform::setDialogProvider(nullptr);
    return 0;
}

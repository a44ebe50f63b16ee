// Part tabs in the program as composed: the time from opening a part to its
// view painted with the figure and callouts, and the time to show an open
// tab again. Prints medians; nothing is judged.
//
//   bench_abas <program folder with DB/TELKA.FDB and DB/IMG.FDB> [parts]

#include "ProgramaPronto.h"
#include "app/Application.h"
#include "app/Globais.h"
#include "app/MainFrame.h"
#include "app/TfrmPrincipal.h"
#include "app/WidgetDialogs.h"
#include "app/programa/Programa.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "search/AreaAbas.h"
#include "search/ModuloBusca.h"
#include "search/TPecaTabSheet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>

namespace {

double mediana(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v[v.size() / 2];
}

// Lets the events run and paints the window now, as the user would see it.
void pinta(QWidget *janela)
{
    QCoreApplication::processEvents();
    janela->repaint();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_abas <program folder> [parts]\n");
        return 2;
    }
    // Defaults to the offscreen platform so the benchmark runs without a display, but keeps any
    // platform already set in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CatalogoApplication app(argc, argv);
    PastaPrograma() = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    // Parts to open: 30 by default; zero, a negative or a non-numeric argument becomes 1.
    const int quantas = argc > 2 ? std::max(1, atoi(argv[2])) : 30;
    WidgetDialogs caixas;
    // The dialog provider points at the local caixas, so it is cleared before main returns and
    // caixas is destroyed.
    platform::setDialogProvider(&caixas);

    Programa programa;
    TfrmPrincipal &principal = *programa.principal;
    const bool pronto = MostraEEsperaBanco(principal);
    ModuloBusca *busca = ModuloBusca::De(&principal);
    if (!pronto || !busca) {
        std::fprintf(stderr, "bench_abas: the catalogue did not start\n");
        return 1;
    }

    // Published parts with a figure and callouts.
    db::Dataset pecas(programa.dm->Banco);
    // The newest published parts (highest keys first) that have at least one figure row, at most
    // quantas of them.
    pecas.setSelectSql(
        QStringLiteral("SELECT FIRST %1 PE.CHAVE FROM PECA PE WHERE PE.PECA = 'SIM' AND PE.ATIVO = 'SIM' "
                       "AND PE.MERCADO_ABR = 'SIM' AND EXISTS (SELECT 1 FROM MONTAGEM_FIGURA MF WHERE "
                       "MF.CHAVE_PECA = PE.CHAVE) "
                       "ORDER BY PE.CHAVE DESC")
            .arg(quantas));
    pecas.open();
    QList<int> chaves;
    for (pecas.first(); !pecas.eof(); pecas.next())
        chaves << pecas.fieldByName(QStringLiteral("CHAVE")).asInteger();
    pecas.close();

    AreaAbas *abas = busca->Abas;
    QVector<double> novas, reexibidas;
    QList<QWidget *> abertas;
    // Each time covers the tab being opened and painted; a null tab is still timed but is left out
    // of the second pass.
    for (int chave : std::as_const(chaves)) {
        QElapsedTimer t;
        t.start();
        QWidget *aba = abas->AbrirPeca(chave);
        pinta(&principal);
        novas << double(t.nsecsElapsed()) / 1e6;
        if (aba)
            abertas << aba;
    }
    // Switching to the start tab and painting first is not timed, so each measured step is a real
    // switch back to an already open tab.
    for (QWidget *aba : std::as_const(abertas)) {
        abas->pagPrincipal->setCurrentWidget(abas->tabInicio);
        pinta(&principal);
        QElapsedTimer t;
        t.start();
        abas->pagPrincipal->setCurrentWidget(aba);
        pinta(&principal);
        reexibidas << double(t.nsecsElapsed()) / 1e6;
    }
    // The empty checks matter because min_element and max_element return end on an empty vector,
    // and dereferencing that is undefined; mediana already gives 0 when empty.
    std::printf(
        "catalogue: %s\nparts: %d\nnew part tab, opening to painted view: median %.1f ms (min %.1f, max "
        "%.1f)\ntab shown again: median %.1f ms (min %.1f, max %.1f)\n",
        qPrintable(PastaPrograma()), int(novas.size()), mediana(novas),
        novas.isEmpty() ? 0.0 : *std::min_element(novas.begin(), novas.end()),
        novas.isEmpty() ? 0.0 : *std::max_element(novas.begin(), novas.end()), mediana(reexibidas),
        reexibidas.isEmpty() ? 0.0 : *std::min_element(reexibidas.begin(), reexibidas.end()),
        reexibidas.isEmpty() ? 0.0 : *std::max_element(reexibidas.begin(), reexibidas.end()));
    // Cleared while caixas is still alive, so the provider never holds a pointer to a destroyed
    // object.
    platform::setDialogProvider(nullptr);
    return 0;
}

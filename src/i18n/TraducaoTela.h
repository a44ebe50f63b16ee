#pragma once

#include <QObject>
#include <QString>

#include <functional>

class TfrmPrincipal;

namespace db {
class AbstractDataset;
}

// The one-time translation of the main window at the database start-up:
// the language marker of the search, the saved query templates, the tooltip
// labels, the content columns of the language, the language rewrites of the
// queries, the component texts, the search box's prompt and the title.
class TraducaoTela : public QObject
{
    Q_OBJECT
public:
    // tLabels: the tooltip table (LABELS_CATALOGO), open when the pass runs.
    TraducaoTela(TfrmPrincipal *principal, db::AbstractDataset *tLabels);

    // Runs the pass once per process; later calls return at once.
    void TraduzTela();
    bool Traduzida() const { return m_traduzida; }

    // Step 3 on its own: hint, hint display and Tag 1 for every row of
    // tLabels whose column "HINT" + suffix is not empty and whose NOME names
    // a component of the window.
    void AplicaDicas();

    // The saved query template of a dataset (tBusca, tInfo, tInfoLidos,
    // tInfosPesquisa, tBuscaVeiculo); empty before the pass has saved it.
    static QString ModeloConsulta(const QString &dataset);

    // Called whenever the pass saves the templates, so that the quick search
    // takes its template from tBusca.
    std::function<void()> salvaModeloBusca;
    // Called with the translated prompt text of the search box.
    std::function<void(const QString &)> textoPadraoBusca;

private:
    void salvaModelos(const QStringList &datasets);
    void vinculaColunas(const QString &sufixo);
    void traduzConsultas(const QString &sufixo);
    void traduzComponentes();
    void traduzTitulo();

    TfrmPrincipal *m_principal;
    db::AbstractDataset *m_tLabels;
    bool m_traduzida = false;
};

#pragma once

#include <QHash>
#include <QObject>

class AreaAbas;
class GradeVista;
class HistoricoFavoritos;
class QLabel;
class QLineEdit;
class QWidget;
class TFabricanteTabSheet;
class TProdutoTabSheet;

namespace db {
class Dataset;
class TDM;
} // namespace db

// The vehicle manufacturer view: the shared panel pnlFabricante with the
// manufacturer's vehicles in the market, loaded only when it moves to
// another tab, navigation to the vehicle, and the place kept per tab.
class VistaFabricante : public QObject
{
    Q_OBJECT
public:
    VistaFabricante(db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas, QObject *parent = nullptr);

    // The selected vehicle of each manufacturer tab (CHAVE, 0 for none).
    int &PosVeiculo(TProdutoTabSheet *aba) { return m_posicoes[aba]; }

    void tabFabricanteShow(TFabricanteTabSheet *aba);
    TFabricanteTabSheet *AbaComPainel() const;
    bool CarregandoFabricante = false;

    QWidget *pnlFabricante;
    QLineEdit *edtFabricante;
    QLabel *imgFavFabricante;
    GradeVista *gridVeiculos;

    db::Dataset *tFabricanteVeiculos;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    AreaAbas *m_abas;
    HistoricoFavoritos *m_listas;
    QHash<TProdutoTabSheet *, int> m_posicoes;
};

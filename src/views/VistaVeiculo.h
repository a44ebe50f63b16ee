#pragma once

#include <QHash>
#include <QObject>

class AreaAbas;
class FotoDados;
class GradeVista;
class HistoricoFavoritos;
class QLabel;
class QLineEdit;
class QWidget;
class TProdutoTabSheet;
class TVeiculoTabSheet;

namespace db {
class AbstractDataset;
class Dataset;
class TDM;
} // namespace db

// The vehicle view: the vehicle's tab record, the shared panel pnlVeiculo
// with its eight fields, the vehicle's parts with the photo of the selected
// one, navigation to the part, and the user's place kept per tab.
class VistaVeiculo : public QObject
{
    Q_OBJECT
public:
    VistaVeiculo(db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas, QObject *parent = nullptr);

    // What a vehicle tab keeps besides its description.
    struct Estado
    {
        QString Fabricante;
        QString Ano;
        QString Tipo;
        QString Motor;
        QString Transmissao;
        QString Tracao;
        QString Observacao;
        int PosPeca = 0;
    };
    Estado &estado(TProdutoTabSheet *aba) { return m_estados[aba]; }

    void tabVeiculoShow(TVeiculoTabSheet *aba);
    TVeiculoTabSheet *AbaComPainel() const;
    bool CarregandoVeiculo = false;

    QWidget *pnlVeiculo;
    QLineEdit *edtVeiculoDescricao;
    QLineEdit *edtVeiculoFabricante;
    QLineEdit *edtVeiculoAno;
    QLineEdit *edtVeiculoTipo;
    QLineEdit *edtVeiculoMotor;
    QLineEdit *edtVeiculoTransmissao;
    QLineEdit *edtVeiculoSistema;
    QLineEdit *edtVeiculoObs;
    QLabel *imgFavVeiculo;
    GradeVista *gridPecasVeiculo;
    FotoDados *imgPecaVeiculo;

    db::Dataset *tFotoPeca;
    db::Dataset *tVeiculoPecas;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaPainel(QWidget *modelo);
    void preenche(TVeiculoTabSheet *aba, db::AbstractDataset *linha);
    void tVeiculoPecasAfterScroll();

    db::TDM *m_dm;
    AreaAbas *m_abas;
    HistoricoFavoritos *m_listas;
    QHash<TProdutoTabSheet *, Estado> m_estados;
};

#pragma once

#include <QHash>
#include <QObject>
#include <QVector>

class AreaAbas;
class Estatisticas;
class GradeVista;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QToolButton;
class QWidget;

namespace db {
class Dataset;
class TDM;
} // namespace db

// The vehicle search on the page tabPesqVeiculos: eight lists of the
// market's vehicle values narrowing the result grid, the fitted parts of
// the current vehicle, navigation to the vehicle or the part, and a small
// type-ahead box over an open list. Prepared on its first show; closing
// only hides it, so the search is found again as it was left.
class BuscaVeiculos : public QObject
{
    Q_OBJECT
public:
    BuscaVeiculos(db::TDM *dm, AreaAbas *abas, Estatisticas *estatisticas, QObject *parent = nullptr);

    // One of the eight lists: what fills it and what it adds to the search.
    struct Lista
    {
        QComboBox *combo;
        QString consulta;
        QString condicao;
        QString parametro;
        // The outer join of the table the condition reads, if any.
        QString juncao;
    };
    const QVector<Lista> &Listas() const { return m_listas; }

    // The model list's query: the market clause and, with a manufacturer,
    // the condition on the parameter :FAB.
    static QString ConsultaModelos(const QString &whereMercado, bool comFabricante);

    void btnBuscaVeiculosClick();
    void tabPesqVeiculosShow();
    void tabPesqVeiculosClose();
    void cmbFabricante2Change();
    void cmbModelo2Change();
    void cmbTipo2Change();
    void PesquisaVeiculos();
    void gridBuscaVeiculoDblClick();
    void gridBuscaVeiculoPecasDblClick();

    // Type-ahead over the list whose drop-down is open.
    void cmbFabricante2DropDown(QComboBox *lista);
    void btnFindClick();
    void edtFindChange();
    void edtFindKeyPress(QKeyEvent *evento);
    void edtFindKeyUp(QKeyEvent *evento);
    void cmbFabricante2CloseUp(QComboBox *lista);

    bool FPesquisaVeiculosIniciada = false;
    bool FPreenchendoVeiculos = false;
    bool FAbrindoBusca = false;
    QComboBox *FComboVeiculoAtual = nullptr;

    QWidget *pnlPesqVeiculos;
    QWidget *pnlListasVeiculo;
    QComboBox *cmbFabricante2;
    QComboBox *cmbModelo2;
    QComboBox *cmbTipo2;
    QComboBox *cmbGrupo2;
    QComboBox *cmbTracao2;
    QComboBox *cmbMotor2;
    QComboBox *cmbTransmissao2;
    QComboBox *cmbAno2;
    GradeVista *gridBuscaVeiculo;
    GradeVista *gridBuscaVeiculoPecas;
    QWidget *pnlFind;
    QToolButton *btnFind;
    QLineEdit *edtFind;

    db::Dataset *tBuscaVeiculo;
    db::Dataset *tBuscaVeiculoPecas;
    // The lists' own scratch query.
    db::Dataset *qListasVeiculo;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaListas();
    void montaGrades();
    void montaProcura();
    QComboBox *lista(const char *nome);
    void zeraListasInferiores();
    void executaMudanca(QComboBox *lista);
    // Up, Down and Enter of the type-ahead box, from the box or the open
    // list; true when the key was one of them.
    bool teclaDaProcura(QKeyEvent *tecla);
    QString modeloBusca() const;

    AreaAbas *m_abas;
    struct Observado
    {
        int lista;
        bool janela; // the drop-down itself, else its view
    };
    QHash<QObject *, Observado> m_observados;
    Estatisticas *m_estatisticas;
    QVector<Lista> m_listas;
    // The design text of the result query, for runs before the start-up's
    // translation has saved the template.
    QString m_modeloProjeto;
};

#pragma once

#include "FilaRelatos.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Reportar erro": the product named, a text box and an optional capture
// of the window; "Enviar" puts the report in the local queue, from which it
// goes to the maker with the usage statistics.
class TfrmReportarErro : public QDialog
{
    Q_OBJECT
public:
    // relato carries the product and the run's facts; descricao is how the
    // window names the product; captura the window as the user saw it.
    TfrmReportarErro(const RelatoErro &relato, const QString &descricao, const QImage &captura,
                     FilaRelatos *fila, QWidget *parent = nullptr);

    void btnEnviarClick();
    // The report as it would be queued now.
    RelatoErro Relato() const;

    QLabel *lblProduto;
    QLabel *lblTexto;
    QPlainTextEdit *mRelato;
    QCheckBox *ckCaptura;
    QLabel *imgCaptura;
    QPushButton *btnEnviar;
    QPushButton *btnCancelar;

private:
    RelatoErro m_relato;
    QImage m_captura;
    FilaRelatos *m_fila;
};

// "Adicionar à lista de pedido": the quantity (1 by default), a note, and
// for a kit whether its parts come along.
class TfrmAdicionaPedido : public QDialog
{
    Q_OBJECT
public:
    TfrmAdicionaPedido(const QString &produto, bool reparo, QWidget *parent = nullptr);

    double quantidade() const;
    QString observacao() const;
    bool comPecas() const;

    QLabel *lblProduto;
    QDoubleSpinBox *edtQuantidade;
    QLineEdit *edtObservacao;
    QCheckBox *ckPecasReparo;
    QPushButton *btnAdicionar;
};

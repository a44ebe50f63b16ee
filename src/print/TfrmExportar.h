#pragma once

#include <QDialog>

class ExportacaoCatalogo;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace db {
class TDM;
}

// The export window "Exportação de dados": in catalogue mode a status panel
// over the whole window runs the export of every group on its first showing,
// lets the window repaint and be cancelled meanwhile, shows the first file
// in the file manager and closes itself.
class TfrmExportar : public QDialog
{
    Q_OBJECT
public:
    TfrmExportar(db::TDM *dm, QWidget *principal);

    bool ModoCatalogo = false;
    // The folder the files go to (the program's Export folder).
    QString pasta;

    ExportacaoCatalogo *Exportacao;
    QComboBox *cmbGrupo;
    QCheckBox *ckABR;
    QCheckBox *ckALA;
    QPushButton *btnExportarPDF;
    QPushButton *SpeedButton1;
    QWidget *pnlCatalogo;
    QLabel *lblStatus;
    QProgressBar *Prog;
    QProgressBar *Gauge;
    QPushButton *btnCancelar;

    // The files the last export wrote.
    QStringList Arquivos;
    bool Cancelado() const { return m_cancelar; }

    void btnExportarPDFClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void FormShow();
    void FormActivate();
    void cmbGrupoChange(int indice);
    void pulso();

    QWidget *m_principal;
    bool m_ativado = false;
    bool m_exportando = false;
    bool m_cancelar = false;
    qint64 m_ultimoPulso = 0;
};

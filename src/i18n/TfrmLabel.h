#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class AbstractDataset;
}

// The tooltip editor of the main window's labels, created once at start and
// shown modally for the label being edited. Its edits show and change the
// current row of the tooltip table (HINT, HINT_ESP, HINT_ING); OK posts the
// row and commits keeping the datasets open, anything else cancels a row
// that is still being edited.
class TfrmLabel : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLabel(QWidget *owner = nullptr);

    // The tooltip table the edits are bound to.
    void setTabela(db::AbstractDataset *tLabels) { m_tLabels = tLabels; }
    db::AbstractDataset *tabela() const { return m_tLabels; }
    // Commits the posted row keeping the datasets open.
    void setConfirmaTransacao(std::function<void(db::AbstractDataset *)> confirma)
    {
        m_confirma = std::move(confirma);
    }

    void Button1Click(); // "OK"
    void Button2Click(); // "Cancelar"
    void FormShow();
    void FormClose();
    // Every way of closing the dialog ends here.
    void done(int resultado) override;

    QLabel *lblNome = nullptr;
    QLabel *lblHint = nullptr;
    QLineEdit *edtHint = nullptr;
    QLabel *lblHintEsp = nullptr;
    QLineEdit *edtHintEsp = nullptr;
    QLabel *lblHintIng = nullptr;
    QLineEdit *edtHintIng = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::AbstractDataset *m_tLabels = nullptr;
    std::function<void(db::AbstractDataset *)> m_confirma;
};

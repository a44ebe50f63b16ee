#pragma once

#include <QDialog>

class QLineEdit;
class QLabel;

// Where the user enters, changes or clears the e-mail address that goes with
// the usage statistics. An address that is not valid is not stored.
class TfrmEmail : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEmail(QWidget *parent = nullptr);

    QLineEdit *edtEmail;
    QLabel *lblEmail;

    // Stores the typed address (or clears it when empty) and closes; a
    // non-empty address that is not valid gives a warning and keeps the
    // window open.
    void btnGravarClick();
    // Removes the stored address and closes.
    void btnLimparClick();
};

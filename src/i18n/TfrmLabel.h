#pragma once

#include <QDialog>

class QLabel;

// The tooltip editor of the main window's labels, created once at start and
// shown modally for the label being edited.
class TfrmLabel : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLabel(QWidget *owner = nullptr);

    QLabel *lblNome = nullptr;
};

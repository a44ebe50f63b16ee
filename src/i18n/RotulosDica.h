#pragma once

#include <QObject>

class QLabel;
class TfrmLabel;
class TfrmPrincipal;

namespace db {
class Dataset;
}

// The tooltip labels: the table LABELS_CATALOGO as the query tLabels, and the
// pop-up entry "Editar Tooltip" that edits a label's tooltip in TfrmLabel.
class RotulosDica : public QObject
{
    Q_OBJECT
public:
    explicit RotulosDica(TfrmPrincipal *principal);

    // Opens tLabels (the database start-up does it before the translation).
    void AbreTabela();

    // The pop-up entry on a label.
    void EditarLabelClick(QLabel *rotulo);

    // The editor made at program start, or one made now.
    TfrmLabel *Editor();

    db::Dataset *tLabels;

private:
    TfrmPrincipal *m_principal;
};

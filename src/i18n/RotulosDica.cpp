/*
 * Keeps the tooltip table of the main window's labels and the pop-up action that edits one label's
 * tooltip. The constructor builds tLabels with its SQL, keyed by the label's object name in NOME.
 * It also wires the EditarLabel action, which reads the target label from the pop-up's "rotulo"
 * property. EditarLabelClick positions tLabels on that label's row, or appends one, then runs the
 * TfrmLabel editor bound to the table and applies the saved Portuguese hint as the tooltip.
 */
#include "RotulosDica.h"

#include "TfrmLabel.h"
#include "Traduz.h"

#include "app/MainFrame.h"
#include "app/RotinasMensagens.h"
#include "app/TfrmPrincipal.h"
#include "db/TDM.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

RotulosDica::RotulosDica(TfrmPrincipal *principal) : QObject(principal), m_principal(principal)
{
    setObjectName(QStringLiteral("RotulosDica"));
    tLabels = new db::Dataset(principal->DM->Banco, this);
    tLabels->setObjectName(QStringLiteral("tLabels"));
    tLabels->setSelectSql(QStringLiteral("SELECT * FROM LABELS_CATALOGO"));
    tLabels->setInsertSql(QStringLiteral("INSERT INTO LABELS_CATALOGO (NOME, HINT, HINT_ESP, HINT_ING) "
                                         "VALUES (:NOME, :HINT, :HINT_ESP, :HINT_ING)"));
    // Updates and deletes find the row by its old name, so a changed NOME still reaches the stored
    // row.
    tLabels->setModifySql(QStringLiteral("UPDATE LABELS_CATALOGO SET NOME = :NOME, HINT = :HINT, "
                                         "HINT_ESP = :HINT_ESP, HINT_ING = :HINT_ING "
                                         "WHERE NOME = :OLD_NOME"));
    tLabels->setDeleteSql(QStringLiteral("DELETE FROM LABELS_CATALOGO WHERE NOME = :OLD_NOME"));

    QMenu *popup = principal->Moldura->PopupLabels;
    connect(principal->Moldura->EditarLabel, &QAction::triggered, this, [this, popup] {
        if (auto *rotulo = qobject_cast<QLabel *>(popup->property("rotulo").value<QObject *>()))
            EditarLabelClick(rotulo);
    });
}

void RotulosDica::AbreTabela()
{
    // Closing first makes every call reload the table from the database.
    if (tLabels->isActive())
        tLabels->close();
    tLabels->open();
}

TfrmLabel *RotulosDica::Editor()
{
    // Reuses the editor made at start-up when there is one; the table and the commit callback are
    // rebound on each call.
    auto *editor = m_principal->findChild<TfrmLabel *>();
    if (!editor)
        editor = new TfrmLabel(m_principal);
    editor->setTabela(tLabels);
    db::TDM *dm = m_principal->DM;
    editor->setConfirmaTransacao([dm](db::AbstractDataset *d) { dm->ConfirmaTransacao(d); });
    return editor;
}

void RotulosDica::EditarLabelClick(QLabel *rotulo)
{
    if (!SufixoIdioma().isEmpty()) {
        MostraErro(QStringLiteral("Sistema deve estar em português para executar este processo."),
                   QStringLiteral("Atenção"));
        return;
    }
    if (!tLabels->isActive())
        AbreTabela();
    const QString nome = rotulo->objectName();
    if (tLabels->locate(QStringLiteral("NOME"), nome, db::LocateExact)) {
        tLabels->edit();
    } else {
        tLabels->append();
        tLabels->setValue(QStringLiteral("NOME"), nome);
    }
    TfrmLabel *editor = Editor();
    editor->lblNome->setText(rotulo->text());
    const bool gravou = editor->exec() == QDialog::Accepted;
    // Only an accepted dialog that left the row out of editing updates the label, and it takes
    // HINT, the Portuguese column, matching the Portuguese-only check above.
    if (gravou && tLabels->state() == db::DatasetState::Browse) {
        rotulo->setToolTip(tLabels->fieldByName(QStringLiteral("HINT")).asString());
    }
}

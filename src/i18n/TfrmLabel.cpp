#include "TfrmLabel.h"

#include <QLabel>

TfrmLabel::TfrmLabel(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmLabel"));
    setWindowTitle(QStringLiteral("Editar Tooltip"));
    lblNome = new QLabel(this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    QFont negrito = lblNome->font();
    negrito.setBold(true);
    lblNome->setFont(negrito);
    lblNome->setGeometry(12, 12, 300, 20);
}

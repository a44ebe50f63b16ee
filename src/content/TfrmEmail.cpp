/*
 * Builds the e-mail dialog, prefilled with the address LerEmailUsuario returns, and stores the
 * result through GravaEmailUsuario. Gravar checks and saves the trimmed text, Limpar saves an
 * empty address, and both close the dialog as accepted.
 */
#include "TfrmEmail.h"
#include "EmailUsuario.h"

#include "app/RotinasMensagens.h"
#include "app/RotinasTexto.h"
#include "i18n/Traduz.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEmail::TfrmEmail(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEmail"));
    setWindowTitle(Traduz(QStringLiteral("E-mail do usuário")));
    auto *coluna = new QVBoxLayout(this);
    lblEmail =
        new QLabel(Traduz(QStringLiteral("Informe seu e-mail para o envio das estatísticas de uso:")), this);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    coluna->addWidget(lblEmail);
    edtEmail = new QLineEdit(LerEmailUsuario(), this);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtEmail->setMinimumWidth(320);
    coluna->addWidget(edtEmail);

    auto *botoes = new QDialogButtonBox(this);
    QPushButton *btnGravar =
        botoes->addButton(Traduz(QStringLiteral("Gravar")), QDialogButtonBox::AcceptRole);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    QPushButton *btnLimpar = botoes->addButton(Traduz(QStringLiteral("Limpar")), QDialogButtonBox::ResetRole);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    QPushButton *btnCancelar =
        botoes->addButton(Traduz(QStringLiteral("Cancelar")), QDialogButtonBox::RejectRole);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    coluna->addWidget(botoes);
    // The roles only place the buttons in the box; the clicks are wired directly, and the box's
    // own accepted/rejected signals are left unconnected, so Gravar can keep the window open.
    connect(btnGravar, &QPushButton::clicked, this, &TfrmEmail::btnGravarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TfrmEmail::btnLimparClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEmail::btnGravarClick()
{
    const QString email = edtEmail->text().trimmed();
    // An empty field skips validation and is stored as an empty address, so Gravar with a blank
    // field clears the address just as Limpar does.
    if (!email.isEmpty() && !EmailValido(email)) {
        MostraAviso(Traduz(QStringLiteral("Informe um endereço de e-mail válido.")),
                    Traduz(QStringLiteral("Atenção")));
        edtEmail->setFocus();
        return;
    }
    GravaEmailUsuario(email);
    accept();
}

void TfrmEmail::btnLimparClick()
{
    edtEmail->clear();
    // The field is cleared and an empty address stored even if the user had typed a new one.
    GravaEmailUsuario(QString());
    accept();
}

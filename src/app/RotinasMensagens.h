#pragma once

// The program's standard message and question boxes (modal, through the
// platform dialog seam).

#include <QString>

// Error box. A caption "Erro" (any case) becomes the translated "Erro" with
// the program name and version in brackets.
void MostraErro(const QString &mensagem, const QString &titulo = QStringLiteral("Erro"));
void MostraAviso(const QString &mensagem, const QString &titulo = QStringLiteral("Atenção"));
void MostraInformacao(const QString &mensagem, const QString &titulo = QStringLiteral("Aviso"));
// "Confirmação", Yes/No; true for Yes.
bool Confirma(const QString &mensagem, bool segundoBotaoPadrao = false);
// "Confirmação", warning icon, OK/Cancel; true for OK.
bool ConfirmaOkCancela(const QString &mensagem, bool segundoBotaoPadrao = false);
// The caption (or "Confirmação" when empty), Yes/No plus the extra
// platform::DialogButton flags; true for Yes.
bool ConfirmaTitulo(const QString &mensagem, const QString &titulo, int botoesExtras = 0,
                    bool segundoBotaoPadrao = false);

// The caption MostraErro shows for a caption "Erro".
QString TituloErro();

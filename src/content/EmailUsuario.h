#pragma once

// The user's own e-mail address, kept in a file beside the program. It goes
// with the usage statistics and the download notice; without a valid one
// nothing is sent.

#include <QString>

// PastaPrograma() + "Email.sis".
QString ArquivoEmailUsuario();
// The stored address, trimmed; empty when none is stored.
QString LerEmailUsuario();
// Stores the address (an empty text removes the file).
void GravaEmailUsuario(const QString &email);
// The stored address when it passes EmailValido, else empty text.
QString EmailUsuarioValido();

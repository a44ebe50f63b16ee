/*
 * Stores the user's address as trimmed text in one state file and removes the file for an empty
 * address; EmailUsuarioValido filters the stored value through EmailValido.
 */
#include "EmailUsuario.h"

#include "app/Globais.h"
#include "app/RotinasArquivos.h"
#include "app/RotinasTexto.h"

#include <QFile>

QString ArquivoEmailUsuario()
{
    return ArquivoEstado(QStringLiteral("Email.sis"));
}

QString LerEmailUsuario()
{
    return LerArquivoTexto(ArquivoEmailUsuario(), -1).trimmed();
}

void GravaEmailUsuario(const QString &email)
{
    // Trimmed before the test, so an address of blanks also removes the file.
    const QString texto = email.trimmed();
    if (texto.isEmpty()) {
        QFile::remove(ArquivoEmailUsuario());
        return;
    }
    GravarArquivoTexto(texto, ArquivoEmailUsuario());
}

QString EmailUsuarioValido()
{
    const QString email = LerEmailUsuario();
    return EmailValido(email) ? email : QString();
}

#pragma once

#include <QString>
#include <exception>

class QObject;

// What the one application-wide error handler makes of an exception.
struct ErroClassificado
{
    // Database errors go to the error dialog, all others to a message box.
    bool erroBanco = false;
    QString mensagem;
    // Database errors: the server's full text, shown under "Detalhes >>".
    QString detalhes;
    // The program ends after the message (the local-table library failed).
    bool fatal = false;
};

// The user's sentence for a database server message: the recursion text,
// the first constraint of the table found in it, or the message itself.
QString MensagemErroBanco(const QString &mensagemServidor);

// Turns the exception into the message and the way it is shown.
ErroClassificado ClassificaExcecao(std::exception_ptr erro);

// Caption of error boxes and of the error dialog:
// "Erro (<program name> <version>)".
QString TituloJanelaErro();

// Appends "(Exception)<dd/mm/yy hh:nn:ss> <mensagem>" to Erros.txt in the
// program folder, only when that folder lies on the system disk.
void RegistraErro(const QString &mensagem);

// The folder lies on the same file system as the system root.
bool PastaNoDiscoDoSistema(const QString &pasta);
// Tests: the folder standing for the system root ("/" by default).
void setRaizDoSistema(const QString &raiz);

// The application-wide handler of exceptions no event handler caught: shows
// the error, logs it and, for the fatal case, ends the program.
void TrataExcecao(QObject *sender, std::exception_ptr erro);

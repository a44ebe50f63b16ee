#pragma once

#include <QApplication>
#include <exception>

class QWidget;

// Handler of exceptions that escape an event handler.
using ManipuladorExcecao = void (*)(QObject *receptor, std::exception_ptr erro);

// Installs the handler (nullptr removes it; without one the message is
// written to the error output).
void InstalaManipuladorExcecao(ManipuladorExcecao manipulador);
ManipuladorExcecao ManipuladorExcecaoAtual();

// The application object of the catalogue: every event goes through notify,
// so an exception thrown by any handler reaches the installed handler
// instead of ending the process.
class CatalogoApplication : public QApplication
{
    Q_OBJECT
public:
    CatalogoApplication(int &argc, char **argv);

    bool notify(QObject *receptor, QEvent *evento) override;
};

// Hands an exception caught outside notify (a timer started by hand, a
// direct call) to the same handler.
void EncaminhaExcecao(QObject *receptor, std::exception_ptr erro);

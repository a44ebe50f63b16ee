/*
 * Keeps one process-wide exception handler and sends it every exception that escapes an event's
 * delivery, along with the object that received the event. With no handler installed, the
 * exception's text goes to the error output.
 */
#include "Application.h"

#include <cstdio>

namespace {

ManipuladorExcecao g_manipulador = nullptr;

} // namespace

void InstalaManipuladorExcecao(ManipuladorExcecao manipulador)
{
    g_manipulador = manipulador;
}

ManipuladorExcecao ManipuladorExcecaoAtual()
{
    return g_manipulador;
}

CatalogoApplication::CatalogoApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool CatalogoApplication::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        EncaminhaExcecao(receptor, std::current_exception());
        // The event counts as not handled, and the event loop goes on running.
        return false;
    }
}

void EncaminhaExcecao(QObject *receptor, std::exception_ptr erro)
{
    if (ManipuladorExcecao m = g_manipulador) {
        // An exception thrown by the handler itself also stops here.
        try {
            m(receptor, erro);
        } catch (...) {
            std::fputs("Catalogo: error while reporting an error\n", stderr);
        }
        return;
    }
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Catalogo: %s\n", e.what());
    } catch (...) {
        std::fputs("Catalogo: unknown error\n", stderr);
    }
}

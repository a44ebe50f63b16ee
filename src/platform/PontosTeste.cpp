/*
 * Implements the fault-test points: each variable is parsed once, on first use, into a name and a
 * number, and every call compares its point name against both.
 */
#include "PontosTeste.h"

#include <QByteArray>
#include <QList>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace pontosteste {

namespace {

struct Ponto
{
    QByteArray nome;
    int valor = 0;
};

Ponto le(const char *variavel, int padrao)
{
    Ponto p;
    const QByteArray texto = qgetenv(variavel);
    if (texto.isEmpty())
        return p;
    const qsizetype doisPontos = texto.indexOf(':');
    p.nome = doisPontos < 0 ? texto : texto.left(doisPontos);
    // Without a colon the default applies: a kill happens on the first hit, and a pause is 0,
    // which never sleeps. Text after the colon that is not a number gives 0.
    p.valor = doisPontos < 0 ? padrao : texto.mid(doisPontos + 1).toInt();
    return p;
}

} // namespace

void Gravacao(const char *ponto)
{
    static const Ponto mata = le("CATALOGO_TESTE_MATA_EM", 1);
    static const Ponto pausa = le("CATALOGO_TESTE_PAUSA_EM", 0);
    // Counts only hits on the kill point. With "x:3", the third call with "x" kills.
    static int vezes = 0;
    if (!pausa.nome.isEmpty() && pausa.nome == ponto && pausa.valor > 0)
        QThread::msleep(pausa.valor);
    if (!mata.nome.isEmpty() && mata.nome == ponto && ++vezes >= mata.valor)
        std::raise(SIGKILL);
}

} // namespace pontosteste

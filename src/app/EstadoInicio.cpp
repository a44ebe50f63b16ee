/*
 * Each value is a function-local static made on first call, and every caller reads and changes it
 * through the returned reference; the flags start false.
 */
#include "EstadoInicio.h"

bool &BancoLocal()
{
    static bool valor = false;
    return valor;
}

QString &CaminhoBancoRede()
{
    static QString valor;
    return valor;
}

QString &CaminhoProgramaRede()
{
    static QString valor;
    return valor;
}

bool &FechandoParaAtualizar()
{
    static bool valor = false;
    return valor;
}

bool &ImagensVinculadas()
{
    static bool valor = false;
    return valor;
}

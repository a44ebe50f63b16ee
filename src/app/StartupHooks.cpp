/*
 * Holds the single hook table, built on first call to GanchosInicio.
 */
#include "StartupHooks.h"

StartupHooks &GanchosInicio()
{
    static StartupHooks ganchos;
    return ganchos;
}

#pragma once

#include "TProdutoTabSheet.h"

#include <QList>
#include <QPair>
#include <QStringList>

class AreaAbas;

// The product tabs a restart brings back (the language switch restarts the
// program): their kinds and keys travel as one argument of the new copy,
// "--abas=<kind>:<key>,...", the active tab last.
namespace abasreinicio {

using Aba = QPair<TipoAba, int>;

// The visible product tabs of the workspace in page order, the active last.
QList<Aba> AbasAbertas(const AreaAbas *abas);
// The argument for them (none when there are no tabs).
QStringList Argumentos(const QList<Aba> &abas);
// The tabs an argument list names; unknown kinds and bad keys are skipped.
QList<Aba> LeArgumentos(const QStringList &argumentos);
// Opens them again in order, each in the current language; a tab that no
// longer opens (unpublished product) is left out as opening it says.
void Reabre(AreaAbas *abas, const QList<Aba> &lista);

} // namespace abasreinicio

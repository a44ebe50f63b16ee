#pragma once

#include "platform/LocaisEstado.h"

#include <QString>

// Process-wide values of the start-up that the shared routines read.

// The program's folder, ending with "/"; every local file is this folder
// plus its name. Set once by the start-up; defaults to the folder of the
// running program file.
QString &PastaPrograma();

// Where the files of the program at PastaPrograma() live: beside it, or per
// user in an installed program.
platform::LocaisEstado LocaisDoPrograma();
// The program's own file of this name ("tHist.txt", "lang.sis", "Export"):
// PastaPrograma() + name, or the user's folder + name in an installed
// program.
QString ArquivoEstado(const QString &nome);

// Ends the application: the main loop stops at once, or as soon as it
// starts when it is not running yet.
void TerminaAplicacao();
// True once TerminaAplicacao has been called (start-up stages stop early).
bool AplicacaoTerminada();
// Tests: forget an earlier TerminaAplicacao.
void ReiniciaTerminoAplicacao();

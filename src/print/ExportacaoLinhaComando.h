#pragma once

// The simplified catalogue from the command line, for a nightly job:
// "Catalogo --export [FOLDER] [--market ABR|ALA|both]" writes one PDF per
// product group into FOLDER (default the program's Export folder), the
// market following the language of lang.sis unless --market names it. Each
// file's full name goes to the output, progress and failures to the errors.

#include <QStringList>

class QTextStream;

bool PedeExportacaoLinhaComando(const QStringList &argumentos);

// 0 when at least one file was written, else 1 with a one-line reason.
int ExecutaExportacaoLinhaComando(const QStringList &argumentos, QTextStream &saida, QTextStream &erro);

#pragma once

// The part sheet from the command line, for dealers' systems and scripts:
// "Catalogo --sheet NUMBER FILE.pdf [--only figure|list]" writes the sheet
// of the active part of the user's market with that number (as stored or as
// displayed) to a PDF file, in the language of lang.sis, without a window.

#include <QStringList>

class QTextStream;

// True when the arguments ask for a sheet.
bool PedeFolhaLinhaComando(const QStringList &argumentos);

// Writes the sheet. Returns 0, or 1 with a one-line reason on erro.
int ExecutaFolhaLinhaComando(const QStringList &argumentos, QTextStream &erro);

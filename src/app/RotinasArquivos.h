#pragma once

// Reading and writing the small text files beside the program.

#include <QDateTime>
#include <QString>

// Empty text when the file does not exist or cannot be read. Index -1: the
// whole text, lines joined with CR LF, trimmed of blanks and control
// characters at both ends; index 0 or more: that line untrimmed, or empty
// text past the last line. Files are ANSI (Windows-1252).
QString LerArquivoTexto(const QString &path, int index);

// Replaces the file with the text's lines, each followed by CR LF (an empty
// text gives an empty file). The file is written under a temporary name and
// renamed over the old one, so it is never left half-written. Throws
// platform::PlatformError when the file cannot be written.
void GravarArquivoTexto(const QString &text, const QString &path);

// A new empty file "~..." in the temporary folder is created and its name is
// returned with the extension replaced by ext.
QString ArquivoTemporario(const QString &ext);

// Modification time of the file; an invalid (zero) date-time when missing.
QDateTime DataArquivo(const QString &path, bool porHandle = false);

// Version "a.b.c.d" embedded in a program file; empty when none.
QString VersaoArquivo(const QString &path);

// Removes the temporary files a save killed before its rename left beside
// arquivo ("tFav.txt.AbC123"), when at least idadeMinimaSegundos old (0 for
// a file whose writers all hold a lock the caller holds now). Returns how
// many went.
int LimpaTemporariosOrfaos(const QString &arquivo, int idadeMinimaSegundos);

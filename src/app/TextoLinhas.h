#pragma once

// Lines of a text as the text-file routines see them.

#include <QString>
#include <QStringList>

namespace textolinhas {

// Lines of text broken at CR LF, LF or CR; a break at the end starts no new
// line, so "" has no lines and "1\r\n" one.
QStringList separa(const QString &text);

// Replaces the file (ANSI) with the lines, each followed by CR LF, through a
// temporary file renamed over it. Throws platform::PlatformError.
void grava(const QStringList &lines, const QString &path);

} // namespace textolinhas

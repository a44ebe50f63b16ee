#pragma once

#include <QString>

namespace platform {

// The version "a.b.c.d" embedded in a program file of this product, read from
// the file on disk; empty text when the file has none or cannot be read.
QString fileVersion(const QString &path);

// The version this program was built with (the one it embeds).
QString programVersion();

} // namespace platform

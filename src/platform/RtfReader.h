#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace platform {

// Reads the rich text stored in the catalogue (RTF as word processors write
// it) into a text document: text and paragraphs, bold, italic, underline,
// font size and colour, Windows-1252 and Unicode escapes. Pictures, tables,
// fields and other destinations are skipped; a text that is not RTF is
// taken as plain Windows-1252 text.
class RtfReader
{
public:
    static bool isRtf(const QByteArray &bytes);
    // Replaces the document's content.
    static void read(const QByteArray &bytes, QTextDocument *document);
    // The plain text the document would hold.
    static QString plainText(const QByteArray &bytes);
};

} // namespace platform

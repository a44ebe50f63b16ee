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
    // Texts longer than this are cut: a document of many megabytes would
    // hold the window for a minute and take gigabytes to lay out.
    static constexpr qsizetype kMaxChars = 200000;
    // Replaces the document's content with at most maxChars characters (a
    // paragraph break counts as one). True when the text was cut there.
    static bool read(const QByteArray &bytes, QTextDocument *document, qsizetype maxChars = kMaxChars);
    // The plain text the document would hold.
    static QString plainText(const QByteArray &bytes);
};

} // namespace platform

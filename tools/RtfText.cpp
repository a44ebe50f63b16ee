/*
 * Turns plain text into RTF. escape() rewrites each character as ASCII that RTF accepts.
 * document() wraps an escaped title and escaped paragraphs in a fixed header that has one font and
 * two colours.
 */
#include "RtfText.h"

#include <QStringConverter>

namespace tools {

QString RtfText::escape(const QString &text)
{
    QStringEncoder toCp1252("windows-1252");
    QString out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (u < 0x80) {
            out += c;
        } else {
            const QByteArray b = toCp1252.encode(QString(c));
            if (b.size() == 1 && b != "?")
                out += QStringLiteral("\\'%1").arg(uchar(b[0]), 2, 16, QLatin1Char('0'));
            else
                out += QStringLiteral("\\u%1?").arg(short(u));
        }
    }
    return out;
}

QByteArray RtfText::document(const QString &title, const QStringList &paragraphs)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}}"
                                 "{\\colortbl;\\red0\\green80\\blue160;\\red0\\green0\\blue0;}\r\n");
    rtf +=
        QStringLiteral("\\pard\\cf1\\b\\fs28 ") + escape(title) + QStringLiteral("\\b0\\cf2\\fs20\\par\r\n");
    for (const QString &p : paragraphs) {
        // A leading "* " makes an indented bullet and a leading "# " makes a bold line; in both
        // cases the two-character marker is dropped.
        if (p.startsWith(QLatin1String("* ")))
            rtf +=
                QStringLiteral("\\pard\\li360 \\bullet  ") + escape(p.mid(2)) + QStringLiteral("\\par\r\n");
        else if (p.startsWith(QLatin1String("# ")))
            rtf += QStringLiteral("\\pard\\b ") + escape(p.mid(2)) + QStringLiteral("\\b0\\par\r\n");
        else
            rtf += QStringLiteral("\\pard ") + escape(p) + QStringLiteral("\\par\r\n");
    }
    rtf += QStringLiteral("}");
    return rtf.toLatin1();
}

} // namespace tools

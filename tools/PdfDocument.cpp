/*
 * Renders a multi-page A4 PDF into memory with Qt's painter, then pins the bytes that change
 * between runs, so the same input yields the same file. Each Page becomes one sheet: a coloured
 * header band holding the shared header text, the page heading, word-wrapped paragraphs stacked
 * downward, and a footer rule with a page counter. After painting ends, pin overwrites the
 * creation date and both document ids in place with '0' characters.
 */
#include "PdfDocument.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace tools {

namespace {

// Overwrites each match's variable part with a same-length fixed text, so the
// cross-reference offsets of the file stay right.
void pin(QByteArray &pdf, const QRegularExpression &re, char filler)
{
    // Latin-1 maps each byte to exactly one character, so match positions in text are also byte
    // offsets into pdf.
    QString text = QString::fromLatin1(pdf);
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // Only capture group 1 is overwritten, so keys and delimiters stay and the file length
        // never changes. When there is no match, nothing is touched.
        for (qsizetype i = m.capturedStart(1); i < m.capturedEnd(1); ++i)
            pdf[i] = filler;
    }
}

} // namespace

QByteArray PdfDocument::write(const QString &title, const QString &header, const QList<Page> &pages)
{
    QByteArray bytes;
    {
        // The enclosing scope ends the painter, writer and buffer before pin runs, so bytes holds
        // the finished file.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(150);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("TELKA"));
        // Supplies a fixed XMP packet, so the metadata section stays constant as well.
        writer.setDocumentXmpMetadata(QByteArray("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
                                                 "<x:xmpmeta xmlns:x='adobe:ns:meta/'></x:xmpmeta>"
                                                 "<?xpacket end='w'?>"));
        QPainter p(&writer);
        // Every position below is a fraction of these two sizes, so the layout follows the page
        // size and resolution.
        const int w = writer.width(), h = writer.height();
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            p.fillRect(QRect(0, 0, w, h / 14), QColor(0, 80, 160));
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(h / 40);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(QRect(w / 20, 0, w * 9 / 10, h / 14), Qt::AlignVCenter | Qt::AlignLeft, header);
            p.setPen(Qt::black);
            f.setPixelSize(h / 50);
            p.setFont(f);
            // The heading box starts at h/10, just below the header band, which is h/14 tall.
            int y = h / 10;
            p.drawText(QRect(w / 20, y, w * 9 / 10, h / 20), Qt::AlignLeft | Qt::TextWordWrap,
                       pages[i].heading);
            y += h / 14;
            f.setBold(false);
            f.setPixelSize(h / 70);
            p.setFont(f);
            for (const QString &para : pages[i].paragraphs) {
                // Measuring inside a box of full page height gives the wrapped paragraph's real
                // height; y then moves down by that height plus a gap of h/80.
                const QRect bounds = p.boundingRect(QRect(w / 20, y, w * 9 / 10, h), Qt::TextWordWrap, para);
                p.drawText(bounds, Qt::TextWordWrap, para);
                y += bounds.height() + h / 80;
            }
            // This pen is still in effect when the page counter is drawn, so the counter appears
            // in the band colour.
            p.setPen(QPen(QColor(0, 80, 160), 3));
            p.drawLine(w / 20, h - h / 16, w * 19 / 20, h - h / 16);
            p.drawText(QRect(w / 20, h - h / 18, w * 9 / 10, h / 30), Qt::AlignRight,
                       QStringLiteral("%1 / %2").arg(i + 1).arg(pages.size()));
        }
        p.end();
    }
    pin(bytes, QRegularExpression(QStringLiteral("/CreationDate \\(D:([^)]*)\\)")), '0');
    // The id array holds two hex strings. This pattern pins the first one (its group 1), and the
    // next pattern pins the second. For example, "/ID [<AB12> <CD34>" ends as "/ID [<0000>
    // <0000>".
    pin(bytes, QRegularExpression(QStringLiteral("/ID \\[ ?<([0-9a-fA-F]+)> ?<([0-9a-fA-F]+)>")), '0');
    pin(bytes, QRegularExpression(QStringLiteral("/ID \\[ ?<[0-9a-fA-F]+> ?<([0-9a-fA-F]+)>")), '0');
    return bytes;
}

} // namespace tools

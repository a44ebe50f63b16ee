/*
 * Converts RTF bytes into a QTextDocument with a small parser. It keeps bold, italic, underline,
 * size, colour, paragraphs and common special characters, and drops destinations such as font
 * tables and pictures. The parser walks the bytes once. Braces save and restore an Estado on a
 * stack, and control words change the current state or insert text. Plain bytes collect in a
 * pending buffer, which is decoded and inserted whenever the format is about to change. A
 * character budget counts inserted characters and paragraph breaks, and reading stops once it runs
 * out. Bytes that are not RTF are shown as plain text, cut at the same budget.
 */
#include "RtfReader.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

struct Estado
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;
    int color = 0;
    bool skip = false;
    int unicodeSkip = 1;
};

// Destinations whose text is not part of the document.
bool ignoredDestination(const QByteArray &word)
{
    // Matched exactly and case-sensitively against the control word. A match hides the rest of the
    // current group.
    static const char *const names[] = {"fonttbl",
                                        "colortbl",
                                        "stylesheet",
                                        "info",
                                        "pict",
                                        "object",
                                        "header",
                                        "footer",
                                        "headerl",
                                        "headerr",
                                        "footerl",
                                        "footerr",
                                        "footnote",
                                        "fldinst",
                                        "themedata",
                                        "xmlnstbl",
                                        "listtable",
                                        "listoverridetable",
                                        "rsidtbl",
                                        "generator",
                                        "latentstyles",
                                        "datastore",
                                        "colorschememapping",
                                        "filetbl",
                                        "revtbl",
                                        "pgdsctbl",
                                        "mmathPr",
                                        "operator",
                                        "author",
                                        "title"};
    for (const char *n : names) {
        if (word == n)
            return true;
    }
    return false;
}

class Parser
{
public:
    Parser(const QByteArray &bytes, QTextDocument *doc, qsizetype maxChars)
        : m_in(bytes), m_doc(doc), m_cursor(doc), m_restantes(maxChars)
    {
    }

    // True when the text was cut at the limit.
    bool run()
    {
        // The document is emptied first, so the parse never appends to earlier content.
        m_doc->clear();
        m_cursor = QTextCursor(m_doc);
        while (m_pos < m_in.size() && !m_cortado) {
            const char c = m_in[m_pos];
            if (c == '{') {
                ++m_pos;
                // Groups nested deeper than any real text are read as one.
                if (m_stack.size() < kMaxGrupos)
                    m_stack.push_back(m_st);
                else
                    ++m_gruposExcedentes;
                m_groupStart = true;
                continue;
            }
            if (c == '}') {
                ++m_pos;
                flush();
                // A closing brace first balances the groups that were never pushed, so the stack
                // pops only for groups it saved.
                if (m_gruposExcedentes > 0) {
                    --m_gruposExcedentes;
                    continue;
                }
                // The table ends when a closing brace restores a state that does not skip, which
                // is when the group holding \colortbl closes. A brace inside the table restores a
                // skipping state and keeps the table open.
                if (m_inColorTable && !m_stack.isEmpty() && !m_stack.last().skip)
                    m_inColorTable = false;
                if (!m_stack.isEmpty()) {
                    m_st = m_stack.takeLast();
                }
                m_groupStart = false;
                continue;
            }
            if (c == '\\') {
                control();
                m_groupStart = false;
                continue;
            }
            if (c == '\r' || c == '\n') {
                ++m_pos;
                continue;
            }
            // Inside the colour table only ";" matters. Each one appends the colour gathered so
            // far, or an invalid colour when no component came, so in "{\colortbl
            // ;\red255\green0\blue0;}" entry 0 is the default and entry 1 is red.
            if (m_inColorTable) {
                if (c == ';') {
                    m_colors << (m_colorSet ? QColor(m_r, m_g, m_b) : QColor());
                    m_r = m_g = m_b = 0;
                    m_colorSet = false;
                }
                ++m_pos;
                continue;
            }
            ++m_pos;
            m_groupStart = false;
            if (m_ansiSkip > 0) {
                --m_ansiSkip;
                continue;
            }
            // Kept undecoded until the next flush.
            if (!m_st.skip)
                m_pending.append(c);
        }
        flush();
        return m_cortado;
    }

private:
    void control()
    {
        ++m_pos; // backslash
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        // A control symbol is a backslash followed by one character that is not a letter.
        if (!isalpha(uchar(c))) {
            ++m_pos;
            switch (c) {
            case '\'': {
                const QByteArray hex = m_in.mid(m_pos, 2);
                m_pos += 2;
                if (!m_st.skip && m_ansiSkip == 0)
                    m_pending.append(char(hex.toInt(nullptr, 16)));
                if (m_ansiSkip > 0)
                    --m_ansiSkip;
                return;
            }
            // \* marks an optional destination. The whole group is hidden, whether or not the
            // reader knows the word that follows.
            case '*':
                m_st.skip = true;
                return;
            case '~':
                text(QString(QChar(0xA0)));
                return;
            case '_':
                text(QStringLiteral("-"));
                return;
            // An optional hyphen shows nothing.
            case '-':
                return;
            case '\r':
            case '\n':
                paragraph();
                return;
            // Escaped backslash and braces become the literal character.
            default:
                if (!m_st.skip)
                    m_pending.append(c);
                return;
            }
        }
        const int start = m_pos;
        while (m_pos < m_in.size() && isalpha(uchar(m_in[m_pos])))
            ++m_pos;
        const QByteArray word = m_in.mid(start, m_pos - start);
        bool hasParam = false;
        int param = 0;
        const int numStart = m_pos;
        if (m_pos < m_in.size() && (m_in[m_pos] == '-' || isdigit(uchar(m_in[m_pos])))) {
            ++m_pos;
            while (m_pos < m_in.size() && isdigit(uchar(m_in[m_pos])))
                ++m_pos;
            param = m_in.mid(numStart, m_pos - numStart).toInt();
            hasParam = true;
        }
        // One space after a control word is its delimiter, not text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        apply(word, hasParam, param);
    }

    void apply(const QByteArray &w, bool hasParam, int p)
    {
        if (m_ansiSkip > 0 && w != "u") {
            --m_ansiSkip;
            return;
        }
        // The colour table has its own mode rather than plain skipping, so \red, \green and \blue
        // are collected instead of dropped.
        if (w == "colortbl") {
            flush();
            m_st.skip = true;
            m_inColorTable = true;
            return;
        }
        if (m_inColorTable) {
            if (w == "red")
                m_r = p, m_colorSet = true;
            else if (w == "green")
                m_g = p, m_colorSet = true;
            else if (w == "blue")
                m_b = p, m_colorSet = true;
            // Every other word inside the table is ignored.
            return;
        }
        if (ignoredDestination(w)) {
            flush();
            m_st.skip = true;
            return;
        }
        // \sect is treated as a paragraph break too.
        if (w == "par" || w == "sect") {
            paragraph();
        } else if (w == "line") {
            text(QString(QChar::LineSeparator));
        } else if (w == "tab") {
            text(QStringLiteral("\t"));
        } else if (w == "b") {
            // \b or \b1 turns bold on; \b0 turns it off.
            format([&] { m_st.bold = !hasParam || p != 0; });
        } else if (w == "i") {
            format([&] { m_st.italic = !hasParam || p != 0; });
        } else if (w == "ul") {
            format([&] { m_st.underline = !hasParam || p != 0; });
        } else if (w == "ulnone") {
            format([&] { m_st.underline = false; });
        } else if (w == "fs") {
            // Clamped to 1 to 144 pt. \fs0 or a missing parameter restores 12 pt, and \fs600 gives
            // 288 half-points.
            format([&] { m_st.halfPoints = hasParam && p > 0 ? std::clamp(p, 2, 288) : 24; });
        } else if (w == "cf") {
            // Index into the colour table; charFormat applies it only when it names a valid entry
            // above 0.
            format([&] { m_st.color = p; });
        } else if (w == "plain") {
            format([&] {
                m_st.bold = m_st.italic = m_st.underline = false;
                m_st.halfPoints = 24;
                m_st.color = 0;
            });
        } else if (w == "uc") {
            m_st.unicodeSkip = p;
        } else if (w == "u") {
            // RTF writes values above 32767 as negatives, so -4064 becomes 61472.
            int code = p < 0 ? p + 65536 : p;
            if (!m_st.skip) {
                flush();
                text(QString(QChar(char16_t(code))));
            }
            // Set even inside hidden groups, so their fallback bytes are consumed as well.
            m_ansiSkip = m_st.unicodeSkip;
        } else if (w == "emdash") {
            text(QString(QChar(0x2014)));
        } else if (w == "endash") {
            text(QString(QChar(0x2013)));
        } else if (w == "bullet") {
            text(QString(QChar(0x2022)));
        } else if (w == "lquote") {
            text(QString(QChar(0x2018)));
        } else if (w == "rquote") {
            text(QString(QChar(0x2019)));
        } else if (w == "ldblquote") {
            text(QString(QChar(0x201C)));
        } else if (w == "rdblquote") {
            text(QString(QChar(0x201D)));
        }
    }

    // Pending text is flushed before the state changes, so it keeps the format that was current
    // when it was read.
    template <class F> void format(F change)
    {
        flush();
        change();
    }

    QTextCharFormat charFormat() const
    {
        QTextCharFormat f;
        f.setFontWeight(m_st.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(m_st.italic);
        f.setFontUnderline(m_st.underline);
        f.setFontPointSize(m_st.halfPoints / 2.0);
        // Index 0 and entries from an empty slot keep the default colour; an index past the table
        // is ignored.
        if (m_st.color > 0 && m_st.color < m_colors.size() && m_colors[m_st.color].isValid())
            f.setForeground(m_colors[m_st.color]);
        return f;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        // Windows-1252 maps each byte to one character, so pending bytes decode the same however
        // they were split.
        const QString s = m_decoder.decode(m_pending);
        m_pending.clear();
        insere(s);
    }

    void text(const QString &s)
    {
        if (m_st.skip)
            return;
        flush();
        insere(s);
    }

    void paragraph()
    {
        if (m_st.skip || m_cortado)
            return;
        flush();
        // A paragraph break costs one character of the budget, like the newline that toPlainText
        // shows for it.
        if (--m_restantes < 0) {
            m_cortado = true;
            return;
        }
        m_cursor.insertBlock(QTextBlockFormat(), charFormat());
    }

    // Text past the limit is not shown; the reading stops there.
    void insere(const QString &s)
    {
        if (m_cortado)
            return;
        // With 5 left, "abcdefg" inserts "abcde", sets the budget to 0 and ends the parse. Exactly
        // 5 characters fit without a cut; only the next insertion cuts.
        if (s.size() > m_restantes) {
            m_cursor.insertText(s.left(m_restantes), charFormat());
            m_restantes = 0;
            m_cortado = true;
            return;
        }
        m_restantes -= s.size();
        m_cursor.insertText(s, charFormat());
    }

    // Beyond 500 open groups, extra braces are only counted in m_gruposExcedentes and keep the
    // outer state.
    static constexpr qsizetype kMaxGrupos = 500;

    const QByteArray m_in;
    QTextDocument *m_doc;
    QTextCursor m_cursor;
    int m_pos = 0;
    Estado m_st;
    QVector<Estado> m_stack;
    QByteArray m_pending;
    // All raw bytes are decoded as Windows-1252; no code-page word in the document changes this.
    QStringDecoder m_decoder{"Windows-1252"};
    QVector<QColor> m_colors;
    bool m_inColorTable = false;
    bool m_colorSet = false;
    int m_r = 0, m_g = 0, m_b = 0;
    int m_ansiSkip = 0;
    bool m_groupStart = false;
    qsizetype m_restantes;
    bool m_cortado = false;
    int m_gruposExcedentes = 0;
};

} // namespace

bool RtfReader::isRtf(const QByteArray &bytes)
{
    // Leading whitespace is allowed before the "{\rtf" signature.
    return bytes.trimmed().startsWith("{\\rtf");
}

bool RtfReader::read(const QByteArray &bytes, QTextDocument *document, qsizetype maxChars)
{
    if (!document)
        return false;
    if (!isRtf(bytes)) {
        QStringDecoder d("Windows-1252");
        // The cut is by bytes, which equals characters in Windows-1252. The result says whether
        // anything was left out.
        document->setPlainText(d.decode(bytes.left(maxChars)));
        return bytes.size() > maxChars;
    }
    return Parser(bytes, document, maxChars).run();
}

QString RtfReader::plainText(const QByteArray &bytes)
{
    QTextDocument doc;
    // Uses read's default budget; whether the text was cut is not reported.
    read(bytes, &doc);
    return doc.toPlainText();
}

} // namespace platform

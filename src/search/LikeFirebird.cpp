/*
 * Matches a byte text against a LIKE pattern. The constructor splits a pattern without '_' into
 * the non-empty pieces between its '%'s and notes whether its ends are anchored, so matches() can
 * compare the ends directly and find the middle pieces by plain search. Patterns with '_' go
 * through matchGeneral, which backtracks to the latest '%'.
 */
#include "LikeFirebird.h"

#include <cstring>

LikeFirebird::LikeFirebird(const QByteArray &pattern) : m_pattern(pattern)
{
    m_simple = !pattern.contains('_');
    if (!m_simple)
        return;
    m_anchoredStart = !pattern.startsWith('%');
    m_anchoredEnd = !pattern.endsWith('%');
    for (const QByteArray &piece : pattern.split('%')) {
        if (!piece.isEmpty())
            m_pieces << piece;
    }
}

bool LikeFirebird::matches(QByteArrayView text) const
{
    if (!m_simple)
        return matchGeneral(text);
    // "%%" matches any text, while the empty pattern matches only the empty text.
    if (m_pieces.isEmpty()) // only '%'s, or empty
        return !m_pattern.isEmpty() || text.isEmpty();
    if (!m_pattern.contains('%'))
        return text == QByteArrayView(m_pattern);

    qsizetype from = 0;
    qsizetype end = text.size();
    qsizetype first = 0, last = m_pieces.size();
    if (m_anchoredStart) {
        const QByteArray &p = m_pieces.first();
        if (!text.startsWith(p))
            return false;
        from = p.size();
        first = 1;
    }
    if (m_anchoredEnd) {
        const QByteArray &p = m_pieces.last();
        // The end - from check keeps the end piece from overlapping the start piece: "ab%b"
        // against "ab" leaves 0 bytes after "ab", fewer than the 1 of "b", so it does not match.
        if (end - from < p.size() || !text.endsWith(p))
            return false;
        end -= p.size();
        --last;
    }
    // Taking each piece at its first occurrence leaves the most room for the
    // rest, so a greedy scan decides the match.
    for (qsizetype i = first; i < last; ++i) {
        const QByteArray &p = m_pieces[i];
        // Searching only text.first(end) keeps the middle pieces out of the bytes taken by the end
        // piece.
        const qsizetype at = text.first(end).indexOf(p, from);
        if (at < 0)
            return false;
        from = at + p.size();
    }
    return from <= end;
}

bool LikeFirebird::matchGeneral(QByteArrayView text) const
{
    const char *p = m_pattern.constData();
    const qsizetype pn = m_pattern.size();
    qsizetype ti = 0, pi = 0;
    qsizetype starP = -1, starT = 0;
    while (ti < text.size()) {
        if (pi < pn && (p[pi] == '_' || p[pi] == text[ti])) {
            ++ti;
            ++pi;
        } else if (pi < pn && p[pi] == '%') {
            starP = pi++;
            starT = ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < pn && p[pi] == '%')
        ++pi;
    return pi == pn;
}

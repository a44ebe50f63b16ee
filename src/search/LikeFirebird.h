#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The database's LIKE on single-byte text: '%' matches any run of
// characters (also none), '_' exactly one, everything else itself, letter
// case included. No escape character.
class LikeFirebird
{
public:
    explicit LikeFirebird(const QByteArray &pattern);

    bool matches(QByteArrayView text) const;
    const QByteArray &pattern() const { return m_pattern; }

private:
    bool matchGeneral(QByteArrayView text) const;

    QByteArray m_pattern;
    // Fast path for patterns without '_': the pieces between the '%'s.
    bool m_simple = false;
    bool m_anchoredStart = false;
    bool m_anchoredEnd = false;
    QList<QByteArray> m_pieces;
};

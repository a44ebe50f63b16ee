#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tools {

// Rich text in the RTF the catalogue's text panels read: a title and
// paragraphs, accents written as Windows-1252 escapes.
class RtfText
{
public:
    static QByteArray document(const QString &title, const QStringList &paragraphs);
    static QString escape(const QString &text);
};

} // namespace tools

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tools {

// Small PDF documents of the demo catalogue (bulletins, schedules, forms),
// written with Qt's PDF writer and made byte-stable: the writer's creation
// date and document id are replaced by fixed values.
class PdfDocument
{
public:
    struct Page
    {
        QString heading;
        QStringList paragraphs;
    };

    static QByteArray write(const QString &title, const QString &header, const QList<Page> &pages);
};

} // namespace tools

#pragma once

#include "ReportElements.h"

#include <QColor>
#include <QObject>
#include <QVariant>

#include <functional>

// A horizontal strip of a banded report: its kind decides when the layout
// prints it; its elements are its children. The before-print event may
// change, hide or resize what it draws, or refuse the band for this time.
class ReportBand : public QObject
{
    Q_OBJECT
public:
    enum Kind
    {
        PageHeader,   // top of every page
        Title,        // once, at the top of the first page
        ColumnHeader, // below the title and at the top of every further page
        GroupHeader,  // before a detail row whose group value changed
        Detail,       // once per row of the report's rows
        SubDetail,    // once per row of its own rows, after each detail row
        GroupFooter,  // after the last row of a group (or of a sub-detail)
        Summary,      // once, after the last row
        PageFooter,   // bottom of every page
        Child         // only through the band that names it (header, footer)
    };

    ReportBand(Kind kind, QObject *parent = nullptr) : QObject(parent), kind(kind) {}

    Kind kind;
    qreal height = 10; // millimetres, as designed
    bool enabled = true;
    QColor color;              // background; invalid: transparent
    bool keepWithNext = false; // never left alone at the bottom of a page
    // printBand starts true; setting it false skips the band this time.
    std::function<void(bool &printBand)> beforePrint;
    std::function<void()> afterPrint;

    // Group headers: the value whose change starts a group. A group footer
    // names its header in group.
    std::function<QVariant()> groupValue;
    ReportBand *group = nullptr;
    // Sub-detail bands: their rows for the current detail row, and the
    // bands printed before and after them when there is at least one row.
    std::function<int()> rowCount;
    std::function<void(int row)> moveToRow;
    ReportBand *header = nullptr;
    ReportBand *footer = nullptr;

    // The band's height with its stretching labels grown to their text.
    qreal stretchedHeight(const ReportContext &context) const;
    QList<ReportElement *> elements() const;

    template <class T> T *add(const QString &name, const QRectF &geometry)
    {
        auto *e = new T(this);
        e->setObjectName(name);
        e->geometry = geometry;
        return e;
    }
};

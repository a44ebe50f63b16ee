#pragma once

#include "ReportBand.h"

#include <QMarginsF>
#include <QObject>
#include <QPicture>
#include <QSizeF>

#include <functional>

// A banded report: bands laid out from top to bottom over A4 pages in
// millimetres, with page breaking, stretching rows and bands kept with the
// next. prepare() lays out every page into a QPicture recorded at the
// pictures' own resolution; the output routines draw those pages at scale 1.
// It knows nothing of what it prints: the rows come through rowCount and
// moveToRow, the content through the bands' events.
class BandedReport : public QObject
{
    Q_OBJECT
public:
    explicit BandedReport(QObject *parent = nullptr);
    ~BandedReport() override;

    QString title;       // the print job's name
    QString description; // may carry the preview's hidden controls
    QSizeF pageSize{210, 297};
    QMarginsF margins{10, 10, 10, 10};
    bool cancelled = false; // the cancel mark of a print or preview

    // The detail rows: how many, and a move to one before it prints.
    std::function<int()> rowCount;
    std::function<void(int row)> moveToRow;
    std::function<void()> beforePrint;
    std::function<void()> afterPrint;
    // When set, each finished page goes here as soon as it is laid out and
    // is not kept: a long report then never holds all its pages at once.
    std::function<void(const QPicture &page)> pageReady;

    ReportBand *addBand(ReportBand::Kind kind, const QString &name, qreal height);
    QList<ReportBand *> bands() const;

    // Lays out every page. The previous pages are dropped.
    void prepare();
    const QList<QPicture> &pages() const { return m_pages; }
    // Page size in the pictures' dots, and their resolution.
    QSize pageSizeDots() const;
    static qreal dotsPerMm();
    static int pictureDpi();

    // While preparing: the page being laid out and the room left on it for
    // bands above the page footer, in millimetres.
    int pageNumber() const;
    qreal spaceLeft() const;
    qreal bodyWidth() const { return pageSize.width() - margins.left() - margins.right(); }

private:
    struct Layout;
    Layout *m_layout = nullptr;
    QList<QPicture> m_pages;
};

/*
 * Measures a band's printed height from its elements, which are its direct children only.
 */
#include "ReportBand.h"

qreal ReportBand::stretchedHeight(const ReportContext &context) const
{
    // Takes the largest of the designed height and each enabled element's top plus needed height:
    // height 5.5 with top 0.5 needing 9 gives 9.5.
    qreal h = height;
    for (ReportElement *e : elements()) {
        if (e->enabled)
            h = std::max(h, e->geometry.top() + e->neededHeight(context));
    }
    return h;
}

QList<ReportElement *> ReportBand::elements() const
{
    return findChildren<ReportElement *>(Qt::FindDirectChildrenOnly);
}

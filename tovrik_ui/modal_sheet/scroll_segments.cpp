/*
 * Builds the stackable pieces of a page's content: fixed-height gaps, and a column that takes up
 * spare height below its last segment.
 */
#include "tovrik_ui/modal_sheet/scroll_segments.h"

#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

QWidget *gapSegment(int height)
{
    auto *gap = new QWidget;
    gap->setObjectName(QStringLiteral("gap"));
    gap->setFixedHeight(std::max(0, height));
    gap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return gap;
}

SegmentGroup::SegmentGroup(const QList<QWidget *> &segments, const QMargins &padding, QWidget *parent)
    : QWidget(parent), m_segments(segments)
{
    // The stretch joins only these layout items, so segments() still returns just the widgets
    // passed in.
    QList<LayoutItem> items;
    for (QWidget *segment : segments)
        items << segment;
    // Short content stays at the top of a taller view.
    items << stretch();
    Column(items).margins(padding).attachTo(this);
}

} // namespace tovrik_ui

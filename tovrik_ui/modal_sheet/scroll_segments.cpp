#include "tovrik_ui/modal_sheet/scroll_segments.h"

#include <QVBoxLayout>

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
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding);
    column->setSpacing(0);
    for (QWidget *segment : segments) {
        if (segment)
            column->addWidget(segment);
    }
    // Short content stays at the top of a taller view.
    column->addStretch();
}

} // namespace tovrik_ui

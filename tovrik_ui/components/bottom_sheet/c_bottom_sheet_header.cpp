/*
 * Stacks the header's parts in a column: room for the drag handle, the title row, the bottom view
 * and the subtitle, with a stretch taking the spare height. The handle is no widget: the layout
 * only keeps space free for it and paintEvent() draws it at dragHandleRect(), so both must use the
 * same constants.
 */
#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tovrik_ui {

namespace {
constexpr int paddingH = 16, paddingV = 8, handleTop = 4, handleGap = 4, headerGap = 16, subtitleGap = 8;
} // namespace

CBottomSheetHeader::CBottomSheetHeader(const Config &config, QWidget *parent)
    : KitWidget(parent), m_showDragHandle(config.showDragHandle)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(paddingH, paddingV, paddingH, paddingV);
    column->setSpacing(0);
    // 4 + 4 + 4 = 12 px on top of the 8 px margin, so the title row starts at 20 with a handle and
    // at 8 without.
    if (m_showDragHandle)
        column->addSpacing(handleTop + dragHandleHeight + handleGap);

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    if (config.leading) {
        row->addWidget(config.leading, 0, Qt::AlignVCenter);
        row->addSpacing(headerGap);
    }
    m_title = TextSpanView::plain(config.title, [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); });
    m_title->setObjectName(QStringLiteral("title"));
    // The stretch factor gives the title the width that the other views leave, which keeps the
    // trailing view at the right edge.
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    if (config.trailing) {
        row->addSpacing(headerGap);
        row->addWidget(config.trailing, 0, Qt::AlignVCenter);
    }
    column->addLayout(row);
    if (config.bottom)
        column->addWidget(config.bottom);
    if (config.subtitle) {
        column->addSpacing(subtitleGap);
        m_subtitle = TextSpanView::plain(*config.subtitle, [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }, true);
        m_subtitle->setObjectName(QStringLiteral("subtitle"));
        column->addWidget(m_subtitle);
    }
    // In a taller top bar the header keeps to the top.
    column->addStretch();
}

QRect CBottomSheetHeader::dragHandleRect() const
{
    if (!m_showDragHandle)
        return {};
    // In a header 400 wide the handle lies at x = (400 − 32) / 2 = 184 and y = 8 + 4 = 12.
    return {(width() - dragHandleWidth) / 2, paddingV + handleTop, dragHandleWidth, dragHandleHeight};
}

void CBottomSheetHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const CustomColorScheme &s = scheme();
    painter.fillRect(rect(), s.surfaceElevated);
    if (m_showDragHandle) {
        painter.setRenderHint(QPainter::Antialiasing);
        BoxPainter::paintBox(painter, QRectF(dragHandleRect()), CornerRadii::all(4), s.divider);
    }
}

} // namespace tovrik_ui

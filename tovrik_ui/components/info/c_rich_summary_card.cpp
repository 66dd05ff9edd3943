/*
 * Lays out and paints a card with a title, actions at the right end of the title's row and a
 * styled body below. The rectangles for a given width come from one calculation: arrange uses it
 * to answer the height and to move the actions, and painting repeats it for the current width, so
 * text and widgets agree. Title and body are drawn on the card itself, while the actions are child
 * widgets.
 */
#include "tovrik_ui/components/info/c_rich_summary_card.h"

#include "tovrik_ui/components/info/flow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal richSummaryCardPadding = 16, actionsGap = 8, actionSpacing = 4, richSummaryCardBodyGap = 12;
}

CRichSummaryCard::CRichSummaryCard(const UiText &title, TextSpanBuilder body, QList<QWidget *> actions, QWidget *parent)
    : SurfaceCard(CSurfaceType::card, parent), m_title(title), m_body(std::move(body)), m_actions(std::move(actions))
{
    for (QWidget *w : m_actions)
        w->setParent(this);
}

const TextBlock &CRichSummaryCard::bodyBlock() const
{
    const CustomColorScheme &s = scheme();
    // The runs are rebuilt on each call from the current scheme and texts; an empty builder gives
    // an empty block instead of being called.
    m_bodyBlock.setRuns(m_body ? m_body(s).flatten(s.textStyles.regular14Primary(), texts()) : QList<TextSpan::Run>{});
    return m_bodyBlock;
}

CRichSummaryCard::Places CRichSummaryCard::places(int width) const
{
    Places p;
    const QRectF box = contentBox(width, QMarginsF(richSummaryCardPadding, richSummaryCardPadding, richSummaryCardPadding, richSummaryCardPadding));
    qreal actionsWidth = 0, actionsHeight = 0;
    if (!m_actions.isEmpty()) {
        for (const QWidget *w : m_actions)
            actionsWidth += w->sizeHint().width();
        actionsWidth += actionSpacing * (m_actions.size() - 1);
        // The cap keeps the gap free, so the title's width reaches 0 at worst. In a box of 200,
        // hints of 150 and 90 need 244, are cut to 192, and the second action wraps.
        actionsWidth = std::min(actionsWidth, std::max<qreal>(0, box.width() - actionsGap));
        // Only measures: without apply no widget moves, so the origin does not matter. The width
        // and spacings must match those in arrange, or the lines would break differently there.
        actionsHeight = Flow::placeWidgets(m_actions, {}, actionsWidth, actionSpacing, actionSpacing, false);
    }
    const qreal titleWidth = std::max<qreal>(0, box.width() - (m_actions.isEmpty() ? 0 : actionsGap + actionsWidth));
    const qreal titleHeight = m_title.block(texts(), scheme().textStyles.bold16Primary()).heightForWidth(titleWidth);
    const qreal rowHeight = std::max(titleHeight, actionsHeight);
    p.title = QRectF(box.left(), box.top() + (rowHeight - titleHeight) / 2, titleWidth, titleHeight);
    p.actions = QRectF(box.right() - actionsWidth, box.top() + (rowHeight - actionsHeight) / 2, actionsWidth, actionsHeight);
    const qreal bodyTop = box.top() + rowHeight + richSummaryCardBodyGap;
    p.body = QRectF(box.left(), bodyTop, box.width(), bodyBlock().heightForWidth(box.width()));
    p.height = int(std::ceil(p.body.bottom() + richSummaryCardPadding + CSurface::borderWidth));
    return p;
}

int CRichSummaryCard::arrange(int width, bool place) const
{
    const Places p = places(width);
    if (place)
        Flow::placeWidgets(m_actions, p.actions.topLeft(), p.actions.width(), actionSpacing, actionSpacing, true);
    return p.height;
}

void CRichSummaryCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
    const Places p = places(width());
    m_title.block(texts(), scheme().textStyles.bold16Primary()).paintWrapped(painter, p.title);
    bodyBlock().paintWrapped(painter, p.body);
}

} // namespace tovrik_ui

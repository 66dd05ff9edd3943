/*
 * Stands in for an item card that is still loading, painting rounded bars and circles on the card
 * surface with one gradient brush. The sizes that give the card its height are the same ones the
 * painting steps through, so arrange() and paintEvent() have to change together.
 */
#include "tovrik/presentation/pages/items/item_card_skeleton.h"

#include <QLinearGradient>
#include <QPainter>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr qreal padding = 16, bar = 12, line16 = 22, line14 = 19, circle = 24;

void paintBar(QPainter &painter, qreal x, qreal y, qreal width, qreal lineHeight)
{
    // The bar is centred in its text line: in a line of 22 a bar of 12 starts 5 below the top,
    // with corners of radius 6.
    painter.drawRoundedRect(QRectF(x, y + (lineHeight - bar) / 2, width, bar), bar / 2, bar / 2);
}

} // namespace

ItemCardSkeleton::ItemCardSkeleton(CSurfaceType surface, QWidget *parent) : SurfaceCard(surface, parent)
{
    // Clicks and wheel turns pass through to the widget beneath, so a placeholder never reacts as
    // a card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ItemCardSkeleton::setShimmerPhase(qreal phase)
{
    m_phase = phase;
    update();
}

int ItemCardSkeleton::arrange(int, bool) const
{
    // Name (two lines), 8, description (two lines), 16, one row of labels.
    return int(2 * (CSurface::borderWidth + padding) + 2 * line16 + 8 + 2 * line16 + 16 + circle);
}

void ItemCardSkeleton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
    const CustomColorScheme &s = scheme();
    // The shimmer runs diagonally across the window, so neighbouring cards light up together.
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    const qreal span = window()->width() + window()->height();
    // The brightest line crosses the points where x + y equals centre + 0.15 * span. In a window
    // of 1000 by 600 that sum goes from -240 at phase 0 to 2320 at phase 1, past the far corner at
    // 1600.
    const qreal centre = -0.3 * span + m_phase * 1.6 * span;
    QLinearGradient shimmer(QPointF(centre - 0.15 * span, 0) - origin, QPointF(centre + 0.15 * span, 0.3 * span) - origin);
    shimmer.setColorAt(0, s.skeletonBase);
    shimmer.setColorAt(0.5, s.skeletonHighlight);
    shimmer.setColorAt(1, s.skeletonBase);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shimmer);

    const QRectF box = contentBox(width(), QMarginsF(padding, padding, padding, padding));
    qreal y = box.top();
    // Leaves room for the short bar of 80 at the right and a gap of 8.
    const qreal nameWidth = box.width() - 80 - 8;
    paintBar(painter, box.left(), y, nameWidth, line16);
    paintBar(painter, box.left(), y + line16, nameWidth * 0.6, line16);
    paintBar(painter, box.right() - 80, y, 80, line14);
    y += 2 * line16 + 8;
    paintBar(painter, box.left(), y, box.width(), line16);
    paintBar(painter, box.left(), y + line16, box.width() * 0.7, line16);
    y += 2 * line16 + 16;
    qreal x = box.left();
    // A label takes 92 and the next starts 108 further on. In a box 300 wide the third would end
    // at 308, so two are painted.
    for (int i = 0; i < 3 && x + circle + 8 + 60 <= box.right(); ++i) {
        painter.drawEllipse(QRectF(x, y, circle, circle));
        paintBar(painter, x + circle + 8, y, 60, circle);
        x += circle + 8 + 60 + 16;
    }
}

} // namespace tovrik

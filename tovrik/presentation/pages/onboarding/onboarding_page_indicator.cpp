/*
 * Draws a row of page dots whose stretch and colour follow a fractional page position. setPosition
 * stores the position and asks for a repaint; share turns it into a weight per dot, from which
 * dotRect and dotColor derive what paintEvent draws.
 */
#include "tovrik/presentation/pages/onboarding/onboarding_page_indicator.h"

#include "tovrik/presentation/pages/onboarding/onboarding_slides.h"
#include "tovrik_ui/utils/color_lerp.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik {

OnboardingPageIndicator::OnboardingPageIndicator(int count, QWidget *parent) : KitWidget(parent), m_count(count)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OnboardingPageIndicator::setPosition(qreal position)
{
    // Both sides are shifted by 1 because qFuzzyCompare is unreliable when one value is 0, which
    // is the position of the first page.
    if (qFuzzyCompare(position + 1, m_position + 1))
        return;
    m_position = position;
    update();
}

qreal OnboardingPageIndicator::share(int index) const
{
    // At position 1.25 dot 1 has 0.75, dot 2 has 0.25 and the rest are clamped to 0.
    return std::max(qreal(0), 1 - std::abs(m_position - index));
}

QRectF OnboardingPageIndicator::dotRect(int index) const
{
    qreal x = 0;
    // Dots to the left push this one along by their own stretch: at position 0.5 dot 1 starts at
    // 22 + 6 = 28, so it is drawn at 34 with width 16.
    for (int i = 0; i < index; ++i)
        x += dotMargin * 2 + dotSize + (currentDotWidth - dotSize) * share(i);
    const qreal width = dotSize + (currentDotWidth - dotSize) * share(index);
    return {x + dotMargin, qreal(dotMargin), width, qreal(dotSize)};
}

QColor OnboardingPageIndicator::dotColor(int index) const
{
    const QColor other = tovrik_ui::CustomColorScheme::withAlpha(scheme().textTertiary, 0x4D);
    return tovrik_ui::lerpColor(other, OnboardingSlides::accent(scheme()), share(index));
}

QSize OnboardingPageIndicator::sizeHint() const
{
    // Exactly one page's worth of stretch is shared out at any position.
    return {m_count * (dotSize + dotMargin * 2) + (currentDotWidth - dotSize), dotSize + dotMargin * 2};
}

void OnboardingPageIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal left = (width() - sizeHint().width()) / 2.0;
    const qreal top = (height() - sizeHint().height()) / 2.0;
    for (int i = 0; i < m_count; ++i) {
        painter.setBrush(dotColor(i));
        painter.drawRoundedRect(dotRect(i).translated(left, top), dotSize / 2.0, dotSize / 2.0);
    }
}

} // namespace tovrik

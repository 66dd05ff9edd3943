/*
 * Animates a check glyph in and out: setShown() flips the target and starts the animation, whose
 * signal is passed on as changed() for the owner to repaint. opacity() and scale() derive the
 * current state from it for paint().
 */
#include "tovrik_ui/components/cards/check_mark.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace tovrik_ui {

namespace {
}

CheckMark::CheckMark(bool shown, QObject *parent) : QObject(parent), m_shown(shown), m_animation(durationMs, curves::linear)
{
    // At its end the animation stands for the settled state, so a new mark does not animate.
    m_animation.finish();
    connect(&m_animation, &TimedAnimation::valueChanged, this, &CheckMark::changed);
}

qreal CheckMark::elasticOut(qreal t)
{
    constexpr qreal period = 0.4;
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // At t = 0.2 this is 0.25 * sin(π / 2) + 1 = 1.25, the overshoot.
    return std::pow(2.0, -10 * t) * std::sin((t - period / 4) * (2 * std::numbers::pi) / period) + 1;
}

void CheckMark::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    m_animation.start();
}

qreal CheckMark::opacity() const
{
    const qreal t = m_animation.value();
    return m_shown ? t : 1 - t;
}

qreal CheckMark::scale() const
{
    const qreal e = elasticOut(m_animation.progress());
    // While hiding, that overshoot would make the scale -0.25, hence the floor at 0.
    return std::max<qreal>(0, m_shown ? e : 1 - e);
}

void CheckMark::paint(QPainter &painter, const QRectF &box, const QColor &color) const
{
    const qreal o = opacity(), s = scale();
    if (o <= 0 || s <= 0)
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * o);
    const QPointF c = box.center();
    painter.translate(c);
    painter.scale(s, s);
    painter.translate(-c);
    IconPainter::paint(painter, box, CIcons::checkBold, size, color);
    painter.restore();
}

} // namespace tovrik_ui

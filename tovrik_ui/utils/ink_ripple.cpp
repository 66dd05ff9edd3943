/*
 * Keeps a list of splashes and computes each one's radius and opacity from clock times, storing no
 * animation state between frames. A press adds an entry and subscribes to the clock; release and
 * cancel only stamp an end time and a fade length. Ticks then drop entries whose fade is over and
 * announce a repaint, and the subscription ends with the last entry.
 */
#include "tovrik_ui/utils/ink_ripple.h"

#include "tovrik_ui/animation/curves.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>

namespace tovrik_ui {

namespace {
// Clamped, so a splash held past its growth stays at 1: 45 of 225 ms gives 0.2, 300 ms gives 1.
qreal fraction(qint64 elapsed, int duration) { return std::clamp(elapsed / qreal(duration), 0.0, 1.0); }
} // namespace

QColor InkRipple::splashColor(const CustomColorScheme &scheme) { return CustomColorScheme::withAlpha(scheme.textPrimary, 0x1F); }

InkRipple::InkRipple(QObject *parent) : QObject(parent), m_clock(AnimationClock::current()) {}

void InkRipple::press(QPointF at, const QRectF &bounds)
{
    if (!m_clock)
        return;
    // The farthest corner sets the full radius: a press at the corner of a 30 by 40 area needs 50.
    qreal radius = 0;
    for (const QPointF corner : {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()})
        radius = std::max(radius, QLineF(at, corner).length());
    m_entries.append({at, radius, m_clock->now(), std::nullopt});
    // One connection serves all entries; a second would run onTick twice per tick.
    if (!m_tick)
        m_tick = connect(m_clock, &AnimationClock::tick, this, &InkRipple::onTick);
    emit changed();
}

void InkRipple::release() { finish(fadeOutMs); }

void InkRipple::cancel() { finish(cancelMs); }

void InkRipple::finish(int fadeMs)
{
    if (!m_clock)
        return;
    for (Entry &e : m_entries) {
        // Splashes already fading keep their end, so a later release does not restart them.
        if (!e.end) {
            e.end = m_clock->now();
            e.fadeMs = fadeMs;
        }
    }
}

InkRipple::Splash InkRipple::at(const Entry &e, qint64 now)
{
    const qreal grown = curves::easeOutCubic(fraction(now - e.start, growMs));
    const qreal fadeIn = fraction(now - e.start, fadeInMs);
    // The fades multiply, so an early release does not jump: pressed at 0 and released at 30, a
    // splash at 60 ms has 0.8 * 0.92 = 0.736.
    const qreal fadeOut = e.end ? 1 - fraction(now - *e.end, e.fadeMs) : 1.0;
    return {e.centre, e.fullRadius * grown, fadeIn * fadeOut};
}

QList<InkRipple::Splash> InkRipple::splashes() const
{
    QList<Splash> out;
    if (!m_clock)
        return out;
    for (const Entry &e : m_entries)
        out.append(at(e, m_clock->now()));
    return out;
}

void InkRipple::onTick(qint64 now)
{
    m_entries.removeIf([now](const Entry &e) { return e.end && now - *e.end >= e.fadeMs; });
    if (m_entries.isEmpty()) {
        disconnect(m_tick);
        m_tick = {};
    }
    // Also emitted after the last entry goes, so that the final repaint clears it.
    emit changed();
}

void InkRipple::paint(QPainter &painter, const QPainterPath &clip, const QColor &color) const
{
    const QList<Splash> live = splashes();
    if (live.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    for (const Splash &s : live) {
        QColor c = color;
        c.setAlphaF(color.alphaF() * s.opacity);
        painter.setBrush(c);
        painter.drawEllipse(s.centre, s.radius, s.radius);
    }
    painter.restore();
}

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/animation/spring_simulation.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace tovrik_ui {

// A value driven towards its target by a spring on the current AnimationClock. A new target
// keeps the velocity the value has at that moment.
class SpringAnimation : public QObject {
    Q_OBJECT
public:
    SpringAnimation(const SpringMotion &motion, qreal initial, QObject *parent = nullptr);

    qreal value() const { return m_value; }
    qreal target() const { return m_target; }
    bool isRunning() const { return m_simulation.has_value(); }

    void animateTo(qreal target);
    // Sets the value at once and stops.
    void jumpTo(qreal value);

signals:
    void valueChanged(qreal value);

private:
    void onTick(qint64 now);
    qreal velocityNow() const;

    SpringMotion m_motion;
    QPointer<AnimationClock> m_clock;
    qreal m_value;
    qreal m_target;
    std::optional<SpringSimulation> m_simulation;
    qint64 m_startedAt = 0;
    QMetaObject::Connection m_tick;
};

} // namespace tovrik_ui

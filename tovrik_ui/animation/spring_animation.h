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

    qreal value() const { return value_; }
    qreal target() const { return target_; }
    bool isRunning() const { return simulation_.has_value(); }

    void animateTo(qreal target);
    // Sets the value at once and stops.
    void jumpTo(qreal value);

signals:
    void valueChanged(qreal value);

private:
    void onTick(qint64 now);
    qreal velocityNow() const;

    SpringMotion motion_;
    QPointer<AnimationClock> clock_;
    qreal value_;
    qreal target_;
    std::optional<SpringSimulation> simulation_;
    qint64 startedAt_ = 0;
    QMetaObject::Connection tick_;
};

} // namespace tovrik_ui

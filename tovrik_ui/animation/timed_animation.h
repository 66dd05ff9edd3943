#pragma once

#include "tovrik_ui/animation/animation_clock.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace tovrik_ui {

// A value running from 0 to 1 over a duration on the current AnimationClock, optionally after a
// delay, shaped by a curve. progress() is the raw fraction, value() the curved one.
class TimedAnimation : public QObject {
    Q_OBJECT
public:
    using Curve = std::function<qreal(qreal)>;

    TimedAnimation(int durationMs, Curve curve, QObject *parent = nullptr);

    void setDuration(int durationMs) { m_duration = durationMs; }
    void setCurve(Curve curve) { m_curve = std::move(curve); }
    // Starts from 0 (after `delayMs`); restarting a running animation starts it over.
    void start(int delayMs = 0);
    void stop();
    // Ends at once at 1.
    void finish();
    bool isRunning() const { return m_running; }
    qreal progress() const { return m_progress; }
    qreal value() const;

signals:
    void valueChanged(qreal value);
    void finished();

private:
    void onTick(qint64 now);

    QPointer<AnimationClock> m_clock;
    int m_duration;
    Curve m_curve;
    qint64 m_startAt = 0;
    qreal m_progress = 0;
    bool m_running = false;
    QMetaObject::Connection m_tick;
};

} // namespace tovrik_ui

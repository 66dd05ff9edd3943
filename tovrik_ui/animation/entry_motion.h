#pragma once

#include "tovrik_ui/animation/motion_transform.h"
#include "tovrik_ui/animation/timed_animation.h"

#include <QObject>

namespace tovrik_ui {

enum class CEntryType { fadeUp, fadeScale, fade };

// An entry animation: once started, after the delay it runs for the duration (ease-out cubic)
// from the type's start state to rest: transparent, and moved 0.2 px down (fadeUp) or at 95 %
// size (fadeScale). Self-painting views apply transform() to their painter; CEntryWrapper draws
// its child with it.
class EntryMotion : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultDurationMs = 300;

    EntryMotion(CEntryType type, int delayMs = 0, int durationMs = defaultDurationMs, QObject *parent = nullptr);

    // Starts the animation the first time; later calls do nothing (an entry plays once).
    void start();
    bool hasStarted() const { return m_started; }
    bool isAtRest() const { return m_animation.progress() >= 1; }
    MotionTransform transform() const;

signals:
    void changed();
    void finished();

private:
    CEntryType m_type;
    int m_delayMs;
    bool m_started = false;
    TimedAnimation m_animation;
};

} // namespace tovrik_ui

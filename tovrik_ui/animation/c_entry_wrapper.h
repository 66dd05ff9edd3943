#pragma once

#include "tovrik_ui/animation/timed_animation.h"

#include <QWidget>

namespace tovrik_ui {

class TransformEffect;

enum class CEntryType { fadeUp, fadeScale, fade };

// Plays an entry animation on its child (drawn through an effect on the wrapper, so the child
// keeps an effect of its own) the first time it is shown: after the delay it runs for
// the duration (ease-out cubic) from transparent (moved 0.2 px down for fadeUp, at 95 % size for
// fadeScale) to rest. Disabled, it shows the child unchanged.
class CEntryWrapper : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultDurationMs = 300;

    CEntryWrapper(QWidget *child, CEntryType type, int delayMs = 0, int durationMs = defaultDurationMs,
                  bool enabled = true, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    // The effect drawing the child while it enters (none when disabled or finished).
    TransformEffect *effect() const { return m_effect; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void apply(qreal t);

    QWidget *m_child;
    CEntryType m_type;
    int m_delayMs;
    bool m_started = false;
    TransformEffect *m_effect = nullptr;
    TimedAnimation m_animation;
};

} // namespace tovrik_ui

#pragma once

#include <QtGlobal>

namespace tovrik_ui {

// A spring described by its perceived duration and bounce (unit mass): stiffness (2π/d)² and
// damping 4π(1 − bounce)/d, with d in seconds. Bounce 0 is critically damped (no overshoot).
struct SpringMotion {
    int durationMs = 500;
    qreal bounce = 0;
    qreal mass() const { return 1.0; }
    qreal stiffness() const;
    qreal damping() const;
};

// The closed-form motion of a damped spring from a start position and velocity towards a target.
class SpringSimulation {
public:
    static constexpr qreal tolerance = 0.001;

    SpringSimulation(const SpringMotion &motion, qreal start, qreal target, qreal velocity);
    qreal x(qreal seconds) const;
    qreal dx(qreal seconds) const;
    // Settled: position and velocity within the tolerance of rest at the target.
    bool isDone(qreal seconds) const;
    qreal target() const { return m_target; }

private:
    qreal m_target;
    qreal m_r1 = 0, m_r2 = 0, m_c1 = 0, m_c2 = 0, m_w = 0;
    enum class Kind { critical, over, under } m_kind;
};

} // namespace tovrik_ui

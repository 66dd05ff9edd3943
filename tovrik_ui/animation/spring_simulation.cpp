/*
 * Solves the damped spring equation in closed form, measuring position from the target. The
 * constructor picks one of three solutions by the sign of c² − 4mk and fits its constants to the
 * starting distance and speed. x(), dx() and isDone() then evaluate that solution for a time in
 * seconds and keep nothing between calls.
 */
#include "tovrik_ui/animation/spring_simulation.h"

#include <cmath>
#include <numbers>

namespace tovrik_ui {

qreal SpringMotion::stiffness() const
{
    // The duration must not be 0, as it divides here and in damping(). At 500 ms, d is 0.5 and the
    // stiffness 4π² / 0.25 ≈ 157.9.
    const qreal d = durationMs / 1000.0;
    return 4 * std::numbers::pi * std::numbers::pi * mass() / (d * d);
}

qreal SpringMotion::damping() const
{
    const qreal d = durationMs / 1000.0;
    return (1 - bounce) * 4 * std::numbers::pi * mass() / d;
}

SpringSimulation::SpringSimulation(const SpringMotion &motion, qreal start, qreal target, qreal velocity)
    : m_target(target)
{
    const qreal m = motion.mass(), k = motion.stiffness(), c = motion.damping();
    const qreal distance = start - target;
    const qreal cmk = c * c - 4 * m * k;
    // Bounce 0 makes c² and 4mk equal only up to rounding (both about 631.7 at 500 ms), hence the
    // tolerance. A bounce of 0.2 lowers c² and lands in the last branch.
    if (std::abs(cmk) < 1e-9) {
        m_kind = Kind::critical;
        m_r1 = -c / (2 * m);
        m_c1 = distance;
        m_c2 = velocity - m_r1 * distance;
    } else if (cmk > 0) {
        m_kind = Kind::over;
        m_r1 = (-c - std::sqrt(cmk)) / (2 * m);
        m_r2 = (-c + std::sqrt(cmk)) / (2 * m);
        // Solves c1 + c2 = distance and r1·c1 + r2·c2 = velocity, so that x(0) is the start and
        // dx(0) the given speed.
        m_c2 = (velocity - m_r1 * distance) / (m_r2 - m_r1);
        m_c1 = distance - m_c2;
    } else {
        m_kind = Kind::under;
        m_w = std::sqrt(4 * m * k - c * c) / (2 * m);
        m_r1 = -c / (2 * m);
        m_c1 = distance;
        m_c2 = (velocity - m_r1 * distance) / m_w;
    }
}

qreal SpringSimulation::x(qreal t) const
{
    switch (m_kind) {
    case Kind::critical: return m_target + (m_c1 + m_c2 * t) * std::exp(m_r1 * t);
    case Kind::over: return m_target + m_c1 * std::exp(m_r1 * t) + m_c2 * std::exp(m_r2 * t);
    case Kind::under: return m_target + std::exp(m_r1 * t) * (m_c1 * std::cos(m_w * t) + m_c2 * std::sin(m_w * t));
    }
    return m_target;
}

qreal SpringSimulation::dx(qreal t) const
{
    switch (m_kind) {
    case Kind::critical: {
        const qreal e = std::exp(m_r1 * t);
        return m_r1 * (m_c1 + m_c2 * t) * e + m_c2 * e;
    }
    case Kind::over: return m_c1 * m_r1 * std::exp(m_r1 * t) + m_c2 * m_r2 * std::exp(m_r2 * t);
    case Kind::under: {
        const qreal e = std::exp(m_r1 * t);
        const qreal cosv = std::cos(m_w * t), sinv = std::sin(m_w * t);
        return e * (m_w * m_c2 * cosv - m_w * m_c1 * sinv) + m_r1 * e * (m_c2 * sinv + m_c1 * cosv);
    }
    }
    return 0;
}

bool SpringSimulation::isDone(qreal t) const
{
    // Both tests are needed: a bouncing spring crosses the target at speed, and stands still for a
    // moment at its furthest point.
    return std::abs(x(t) - m_target) < tolerance && std::abs(dx(t)) < tolerance;
}

} // namespace tovrik_ui

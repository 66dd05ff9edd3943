#include "tovrik_ui/animation/spring_simulation.h"

#include <cmath>
#include <numbers>

namespace tovrik_ui {

qreal SpringMotion::stiffness() const
{
    const qreal d = durationMs / 1000.0;
    return 4 * std::numbers::pi * std::numbers::pi * mass() / (d * d);
}

qreal SpringMotion::damping() const
{
    const qreal d = durationMs / 1000.0;
    return (1 - bounce) * 4 * std::numbers::pi * mass() / d;
}

SpringSimulation::SpringSimulation(const SpringMotion &motion, qreal start, qreal target, qreal velocity)
    : target_(target)
{
    const qreal m = motion.mass(), k = motion.stiffness(), c = motion.damping();
    const qreal distance = start - target;
    const qreal cmk = c * c - 4 * m * k;
    if (std::abs(cmk) < 1e-9) {
        kind_ = Kind::critical;
        r1_ = -c / (2 * m);
        c1_ = distance;
        c2_ = velocity - r1_ * distance;
    } else if (cmk > 0) {
        kind_ = Kind::over;
        r1_ = (-c - std::sqrt(cmk)) / (2 * m);
        r2_ = (-c + std::sqrt(cmk)) / (2 * m);
        c2_ = (velocity - r1_ * distance) / (r2_ - r1_);
        c1_ = distance - c2_;
    } else {
        kind_ = Kind::under;
        w_ = std::sqrt(4 * m * k - c * c) / (2 * m);
        r1_ = -c / (2 * m);
        c1_ = distance;
        c2_ = (velocity - r1_ * distance) / w_;
    }
}

qreal SpringSimulation::x(qreal t) const
{
    switch (kind_) {
    case Kind::critical: return target_ + (c1_ + c2_ * t) * std::exp(r1_ * t);
    case Kind::over: return target_ + c1_ * std::exp(r1_ * t) + c2_ * std::exp(r2_ * t);
    case Kind::under: return target_ + std::exp(r1_ * t) * (c1_ * std::cos(w_ * t) + c2_ * std::sin(w_ * t));
    }
    return target_;
}

qreal SpringSimulation::dx(qreal t) const
{
    switch (kind_) {
    case Kind::critical: {
        const qreal e = std::exp(r1_ * t);
        return r1_ * (c1_ + c2_ * t) * e + c2_ * e;
    }
    case Kind::over: return c1_ * r1_ * std::exp(r1_ * t) + c2_ * r2_ * std::exp(r2_ * t);
    case Kind::under: {
        const qreal e = std::exp(r1_ * t);
        const qreal cosv = std::cos(w_ * t), sinv = std::sin(w_ * t);
        return e * (w_ * c2_ * cosv - w_ * c1_ * sinv) + r1_ * e * (c2_ * sinv + c1_ * cosv);
    }
    }
    return 0;
}

bool SpringSimulation::isDone(qreal t) const
{
    return std::abs(x(t) - target_) < tolerance && std::abs(dx(t)) < tolerance;
}

} // namespace tovrik_ui

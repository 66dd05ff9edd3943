/*
 * Easing functions that map elapsed time from 0 to 1 onto progress from 0 to 1, without clamping
 * their input.
 */
#pragma once

#include <QtGlobal>

namespace tovrik_ui::curves {

inline qreal linear(qreal t) { return t; }
inline qreal easeOutCubic(qreal t)
{
    const qreal u = 1 - t;
    return 1 - u * u * u;
}
inline qreal easeInCubic(qreal t) { return t * t * t; }
// Both halves meet at t = 0.5, where each gives 0.5.
inline qreal easeInOut(qreal t) { return t < 0.5 ? 4 * t * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) * (-2 * t + 2) / 2; }

} // namespace tovrik_ui::curves

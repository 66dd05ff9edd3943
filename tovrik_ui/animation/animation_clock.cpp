/*
 * Holds the one installed clock, falling back to a system clock that is created on first use and
 * never deleted.
 */
#include "tovrik_ui/animation/animation_clock.h"

#include "tovrik_ui/animation/system_animation_clock.h"

namespace tovrik_ui {

AnimationClock *&AnimationClock::installed()
{
    static AnimationClock *clock = nullptr;
    return clock;
}

AnimationClock *AnimationClock::current()
{
    if (AnimationClock *clock = installed())
        return clock;
    static SystemAnimationClock *system = new SystemAnimationClock;
    return system;
}

ScopedAnimationClock::ScopedAnimationClock(AnimationClock *clock) : m_previous(AnimationClock::installed())
{
    AnimationClock::installed() = clock;
}

// Nested scopes must end in reverse order, or an outer clock's restore is undone.
ScopedAnimationClock::~ScopedAnimationClock() { AnimationClock::installed() = m_previous; }

} // namespace tovrik_ui

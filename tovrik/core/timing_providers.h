#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace foundation {
class Clock;
class KeyedDebouncer;
class RandomSource;
class Throttler;
class Timers;
} // namespace foundation

namespace tovrik {

// The timers of timed behaviour (periodic refreshes, delayed steps, retry waits); tests put fake
// ones here.
extern const foundation::Provider<std::shared_ptr<foundation::Timers>> timersProvider;

// "Now" and "today" of the screens; tests put a fake clock here.
extern const foundation::Provider<std::shared_ptr<foundation::Clock>> clockProvider;

// The keyed throttles of the application (a repeated scan of one code), on the clock above: one
// table for the whole run.
extern const foundation::Provider<std::shared_ptr<foundation::Throttler>> throttlerProvider;

// The debounces of the application (one pending action per key: the search fields, the
// regeneration of item codes), on the timers above.
extern const foundation::Provider<std::shared_ptr<foundation::KeyedDebouncer>> keyedDebouncerProvider;

// The randomness of retry spreads; tests put a seeded source here.
extern const foundation::Provider<std::shared_ptr<foundation::RandomSource>> randomSourceProvider;

} // namespace tovrik

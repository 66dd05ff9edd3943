#pragma once

#include "foundation/clock.h"
#include "foundation/keyed_debouncer.h"
#include "foundation/providers/providers.h"
#include "foundation/random_source.h"
#include "foundation/throttler.h"
#include "foundation/timers.h"

namespace tovrik {

// The timers of timed behaviour (periodic refreshes, delayed steps, retry waits); tests put fake
// ones here.
inline const foundation::Provider<foundation::TimersPtr> timersProvider(
    "timersProvider", [](foundation::Ref &) { return foundation::Timers::system(); }, {.keepAlive = true});

// "Now" and "today" of the screens; tests put a fake clock here.
inline const foundation::Provider<std::shared_ptr<foundation::Clock>> clockProvider(
    "clockProvider", [](foundation::Ref &) { return foundation::Clock::system(); }, {.keepAlive = true});

// The keyed throttles of the application (a repeated scan of one code), on the clock above: one
// table for the whole run.
inline const foundation::Provider<std::shared_ptr<foundation::Throttler>> throttlerProvider(
    "throttlerProvider",
    [](foundation::Ref &ref) { return std::make_shared<foundation::Throttler>(ref.watch(clockProvider)); },
    {.keepAlive = true, .dependencies = {clockProvider}});

// The debounces of the application (one pending action per key: the search fields, the
// regeneration of item codes), on the timers above.
inline const foundation::Provider<std::shared_ptr<foundation::KeyedDebouncer>> keyedDebouncerProvider(
    "keyedDebouncerProvider",
    [](foundation::Ref &ref) { return std::make_shared<foundation::KeyedDebouncer>(ref.watch(timersProvider)); },
    {.keepAlive = true, .dependencies = {timersProvider}});

// The randomness of retry spreads; tests put a seeded source here.
inline const foundation::Provider<std::shared_ptr<foundation::RandomSource>> randomSourceProvider(
    "randomSourceProvider",
    [](foundation::Ref &) {
        // The process-wide source lives for the whole run.
        return std::shared_ptr<foundation::RandomSource>(&foundation::RandomSource::secure(), [](foundation::RandomSource *) {});
    },
    {.keepAlive = true});

} // namespace tovrik

// The providers of the core layer that its headers declare, defined in one place: their recipes and
// the implementation headers they need are compiled once.

#include "tovrik/core/delayer.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/core/ui_restart_hook.h"

#include "foundation/clock.h"
#include "foundation/keyed_debouncer.h"
#include "foundation/random_source.h"
#include "foundation/throttler.h"
#include "foundation/timers.h"

namespace tovrik {

// Delayer::system() keeps one static instance, so even a rebuilt provider would hand out the same
// object.
const foundation::Provider<DelayerPtr> delayerProvider(
    "delayerProvider", [](foundation::Ref &) { return Delayer::system(); }, {.keepAlive = true});

const foundation::Provider<foundation::TimersPtr> timersProvider(
    "timersProvider", [](foundation::Ref &) { return foundation::Timers::system(); }, {.keepAlive = true});

// The throttler reads this clock. The system delayer does not: its clock() goes to Clock::system()
// directly, so replacing this provider leaves the delayer's clock as it is.
const foundation::Provider<std::shared_ptr<foundation::Clock>> clockProvider(
    "clockProvider", [](foundation::Ref &) { return foundation::Clock::system(); }, {.keepAlive = true});

// The dependency list reads clockProvider while this constant is being initialised, so
// clockProvider has to be defined above it in this file; the debouncer below needs timersProvider
// in the same way.
const foundation::Provider<std::shared_ptr<foundation::Throttler>> throttlerProvider(
    "throttlerProvider",
    [](foundation::Ref &ref) { return std::make_shared<foundation::Throttler>(ref.watch(clockProvider)); },
    {.keepAlive = true, .dependencies = {clockProvider}});

const foundation::Provider<std::shared_ptr<foundation::KeyedDebouncer>> keyedDebouncerProvider(
    "keyedDebouncerProvider",
    [](foundation::Ref &ref) { return std::make_shared<foundation::KeyedDebouncer>(ref.watch(timersProvider)); },
    {.keepAlive = true, .dependencies = {timersProvider}});

// secure() returns a reference to an object this pointer does not own, so the deleter does
// nothing; the default one would delete it.
const foundation::Provider<std::shared_ptr<foundation::RandomSource>> randomSourceProvider(
    "randomSourceProvider",
    [](foundation::Ref &) {
        // The process-wide source lives for the whole run.
        return std::shared_ptr<foundation::RandomSource>(&foundation::RandomSource::secure(), [](foundation::RandomSource *) {});
    },
    {.keepAlive = true});

// Starts out with no hook, so a reader has to test the pointer before calling through it.
const foundation::Provider<UiRestartHookPtr> uiRestartHookProvider(
    "uiRestartHookProvider", [](foundation::Ref &) { return UiRestartHookPtr(); }, {.keepAlive = true});

} // namespace tovrik

/*
 * Keeps the tally of scanned codes in memory and in the local settings. The changes other than
 * clear() go through persist(), which sets the new tally at once and tracks the store call in
 * m_pending. Each of them starts from the current state, so several in a row build on one another
 * without waiting for the store. Their failures end up in the log, whereas clear() leaves its
 * outcome to the caller through the returned future.
 */
#include "tovrik/application/services/scanned_items_notifier.h"

#include "foundation/logging/log_error.h"
#include "foundation/throttler.h"
#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/application/use_cases/settings/clear_scanned_items_state.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/application/use_cases/settings/update_scanned_items_state.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/feedback/audio_clip.h"
#include "tovrik/domain/feedback/haptic_command.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"

namespace tovrik {

namespace {

// Runs `onStored` once the store has finished; a failed store, which nobody waits for, goes to
// the log instead. (A future takes one continuation: this is the only one.)
void logFailure(QFuture<void> store, const LoggingServicePtr &logging, const QString &message, std::function<void()> onStored = {})
{
    // The continuation takes the finished future itself rather than nothing, so it also runs when
    // the store has failed; otherwise an exception would skip it and go unlogged.
    store.then(foundation::mainThreadContext(), [logging, message, onStored](QFuture<void> done) {
        try {
            // Rethrows the store's exception, if there is one, for the handler below to log.
            done.waitForFinished();
        } catch (...) {
            logging->error(message, foundation::LogError(std::current_exception()));
            return;
        }
        if (onStored)
            onStored();
    });
}

} // namespace

ScannedItemsState ScannedItemsNotifier::build(foundation::Ref &ref)
{
    const ScannedItemsState stored =
        ref.watch(localSettingsNProvider.select([](const LocalSettings &settings) { return settings.scannedItemsState; }))
            .value_or(ScannedItemsState{});
    // While a store is running, the settings may still hold the tally from before the change, and
    // returning that would undo it for readers. The watch above comes first in either case, so the
    // build keeps following the settings.
    if (m_pending.any())
        return state();
    return stored;
}

QFuture<void> ScannedItemsNotifier::persist(const ScannedItemsState &value)
{
    // Set before the store call starts, so a second change made right afterwards already contains
    // this one.
    setState(value);
    return m_pending.track(ref().read(updateScannedItemsStateProvider)->call(value));
}

void ScannedItemsNotifier::addScan(const QString &code)
{
    // The key includes the code, so different codes do not hold each other back: scanning A, B and
    // A again within 3 seconds counts A once and B once.
    ref().read(throttlerProvider)->run(kThrottlePrefix + code, kRepeatedScanWindow, [this, code] {
        ref().read(hapticsFacadeProvider)->vibrate(HapticCommand{.duration = 50, .pattern = std::nullopt, .amplitude = -1});
        OrderedMap<QString, int> counts = state().scannedItems;
        // A code not counted yet starts from 0 and enters with 1; one that stands at 2 goes to 3.
        const int count = counts.value(code, 0) + 1;
        counts.insert(code, count);
        const LoggingServicePtr logging = ref().read(loggingServiceProvider);
        // The message captures the logger and the count by value, so it needs neither the notifier
        // nor a tally that may have moved on by the time the store finishes.
        logFailure(persist(state().copyWith({.scannedItems = counts})), logging,
                   QStringLiteral("ScannedItemsNotifier.addScan: storing the tally failed"), [logging, code, count] {
                       logging->info(QStringLiteral("Added scan for item %1 (count: %2)").arg(code).arg(count));
                   });
    });
}

ScannedItemsState ScannedItemsNotifier::without(const QStringList &codes) const
{
    // Works on copies, so nothing changes until the result goes through persist(). The codes leave
    // the known set too: if one stayed there and was scanned again with no item behind it, the
    // resolution would take it for deleted instead of unrecognised.
    OrderedMap<QString, int> counts = state().scannedItems;
    OrderedSet<QString> known = state().knownExistingItemIds;
    for (const QString &code : codes) {
        counts.remove(code);
        known.remove(code);
    }
    return ScannedItemsState{counts, known};
}

void ScannedItemsNotifier::removeItem(const QString &code)
{
    const LoggingServicePtr logging = ref().read(loggingServiceProvider);
    logging->info(QStringLiteral("Removed item %1 from scanned list").arg(code));
    logFailure(persist(without({code})), logging, QStringLiteral("ScannedItemsNotifier.removeItem: storing the tally failed"));
}

void ScannedItemsNotifier::removeItems(const QStringList &codes)
{
    if (codes.isEmpty())
        return;
    const LoggingServicePtr logging = ref().read(loggingServiceProvider);
    logging->info(QStringLiteral("Removed %1 items from scanned list").arg(codes.size()));
    logFailure(persist(without(codes)), logging, QStringLiteral("ScannedItemsNotifier.removeItems: storing the tally failed"));
}

QFuture<void> ScannedItemsNotifier::clear()
{
    const LoggingServicePtr logging = ref().read(loggingServiceProvider);
    // Does not call setState(), unlike persist(). When the store fails, the log line is skipped
    // and the failure reaches the caller.
    return m_pending.track(ref().read(clearScannedItemsStateProvider)->call()).then(foundation::mainThreadContext(), [logging] {
        logging->info(QStringLiteral("Cleared all scanned items"));
    });
}

void ScannedItemsNotifier::removeDeletedItems(const QStringList &codes)
{
    if (codes.isEmpty())
        return;
    const LoggingServicePtr logging = ref().read(loggingServiceProvider);
    logFailure(persist(without(codes)), logging,
               QStringLiteral("ScannedItemsNotifier.removeDeletedItems: storing the tally failed"));
    logging->info(QStringLiteral("Removed %1 deleted items from scanned list").arg(codes.size()));
}

void ScannedItemsNotifier::markItemsAsExisting(const QStringList &codes)
{
    OrderedSet<QString> known = state().knownExistingItemIds;
    // The growth of the set shows what is new: with 3 codes known and a list of one known and one
    // new code, the size goes to 4 and 1 is logged. Repeated codes in the list add nothing.
    const qsizetype before = known.size();
    for (const QString &code : codes)
        known.insert(code);
    // Nothing new: the tally stays as stored. (Rewriting it unchanged on every resolution would
    // also race with a clear() in flight.)
    if (known.size() == before)
        return;
    const LoggingServicePtr logging = ref().read(loggingServiceProvider);
    ref().read(audioFacadeProvider)->play(AudioClip::confirmation);
    logging->info(QStringLiteral("Marked %1 items as existing").arg(known.size() - before));
    logFailure(persist(state().copyWith({.knownExistingItemIds = known})), logging,
               QStringLiteral("ScannedItemsNotifier.markItemsAsExisting: storing the tally failed"));
}

} // namespace tovrik

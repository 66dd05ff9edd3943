/*
 * Keeps the state of a verification round and changes it as codes are scanned, items vanish or the
 * round is started or cleared. The two initialize methods lead through start, and scans go through
 * processScan and, for a code due to be checked, verify; these and handleDeletedItem end in
 * persist, which shows the new state before storing it. Work that waits for a query or a store
 * continues on foundation's main thread context and looks at the shared m_alive flag before it
 * touches the notifier. State is read after such a wait, not before it, so that changes made
 * meanwhile are kept.
 */
#include "tovrik/application/services/verification_state_notifier.h"

#include "foundation/first_value.h"
#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/application/use_cases/items/update_item.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/watch_items_with_labels.h"
#include "tovrik/application/use_cases/settings/clear_verification_state.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/application/use_cases/settings/update_verification_state.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/changelog/changelog_enums.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/feedback/audio_clip.h"
#include "tovrik/domain/feedback/haptic_command.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"

#include <stdexcept>

namespace tovrik {

namespace {

QFuture<void> done() { return QtFuture::makeReadyFuture(); }

// The items the default order lists for a filter on codes or ids.
ItemsFilter byCodes(const QStringList &codes) { return ItemsFilter{.itemIds = codes}; }

// Takes the facades as arguments, so it needs neither the notifier nor its ref and can run after
// the holder has been disposed.
void playFeedback(const std::shared_ptr<const AudioFacade> &audio, const std::shared_ptr<const HapticsFacade> &haptics, AudioClip clip,
                  const std::optional<HapticCommand> &vibration)
{
    audio->play(clip);
    if (vibration)
        haptics->vibrate(*vibration);
}

} // namespace

// Rethrows the failure to reach its type and text. Only a std::runtime_error reading exactly "No
// element" gives true; another text, another exception type or a null pointer gives false.
bool isNoElementFailure(const std::exception_ptr &failure)
{
    try {
        // Rethrowing a null exception_ptr is undefined behaviour, so a null one skips ahead to the
        // final false.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::runtime_error &error) {
        return QLatin1String(error.what()) == QLatin1String("No element");
    } catch (...) {
    }
    return false;
}

// Pending continuations hold their own copy of the shared pointer, so they can still read the flag
// once this object is gone.
VerificationStateNotifier::~VerificationStateNotifier() { *m_alive = false; }

VerificationState VerificationStateNotifier::build(foundation::Ref &ref)
{
    *m_alive = true;
    // Captures the flag and not this, so the callback does not depend on the notifier's lifetime.
    ref.onDispose([alive = m_alive] { *alive = false; });
    const VerificationState stored =
        ref.watch(localSettingsNProvider.select([](const LocalSettings &settings) { return settings.verificationState; }))
            .value_or(VerificationState{});
    // While a store is pending, the settings may still hold an older round than the one on show.
    // With A stored and B just set but not yet written, returning the stored value would drop B
    // for a moment.
    if (m_pending.any())
        return state();
    return stored;
}

// Sets the state before the write begins, so the next scan already builds on it. The returned
// future follows the write, and a caller's continuation therefore runs after storing.
QFuture<void> VerificationStateNotifier::persist(const VerificationState &value)
{
    if (!*m_alive)
        return done();
    setState(value);
    return m_pending.track(ref().read(updateVerificationStateProvider)->call(value));
}

// Waits for the list, then replaces the whole state: verified, unrecognised and unspecified codes
// of an earlier round are not carried over. A failed query skips the continuation, leaves the
// current round as it was and reaches the caller through the returned future.
QFuture<void> VerificationStateNotifier::start(QFuture<QList<ItemWithLabels>> items, std::optional<ItemsFilter> filter)
{
    return items
        .then(foundation::mainThreadContext(),
              [this, alive = m_alive, filter](const QList<ItemWithLabels> &listed) {
                  if (!*alive)
                      return done();
                  // Holds one code per listed item, in list order; items sharing a code put it in
                  // more than once.
                  QStringList codes;
                  codes.reserve(listed.size());
                  for (const ItemWithLabels &entry : listed)
                      codes.append(entry.item.itemId);
                  return persist(VerificationState{.allItemIdsToVerify = codes,
                                                   .itemsFilter = filter,
                                                   .startDatetime = ref().read(clockProvider)->now()});
              })
        .unwrap();
}

QFuture<void> VerificationStateNotifier::initializeWithManualSelection(const QStringList &ids)
{
    // An empty id list would restrict nothing and so select every item: it selects none.
    if (ids.isEmpty())
        return start(foundation::readyFuture(QList<ItemWithLabels>{}), std::nullopt);
    // Selects by ids, whereas a scan is looked up by itemIds through byCodes. No filter is kept
    // with the round.
    return start(foundation::firstValue(ref().read(watchItemsWithLabelsProvider)->call(ItemsFilter{.ids = ids})), std::nullopt);
}

QFuture<void> VerificationStateNotifier::initializeWithFilter(const ItemsFilter &filter)
{
    // Only the first list is taken, so items that begin to match the filter later do not join the
    // round.
    return start(foundation::firstValue(ref().read(watchItemsWithLabelsProvider)->call(filter)), filter);
}

// Tests the outcomes in a fixed order. With A and B in the round and A verified, scanning A only
// gives feedback, B goes on to verify, an existing item C outside the round becomes unspecified,
// and D, matching no item, becomes unrecognised.
QFuture<void> VerificationStateNotifier::processScan(const QString &code)
{
    if (code.isEmpty())
        return done();
    QFuture<QList<ItemWithLabels>> query = foundation::firstValue(ref().read(watchItemsWithLabelsProvider)->call(byCodes({code})));
    return query
        .then(foundation::mainThreadContext(),
              [this, alive = m_alive, code](const QList<ItemWithLabels> &listed) -> QFuture<void> {
                  if (!*alive)
                      return done();
                  // Read here, while the holder is known to be alive: the feedback continuations
                  // run after a store and do not check the flag, so they must not use ref().
                  const auto audio = ref().read(audioFacadeProvider);
                  const auto haptics = ref().read(hapticsFacadeProvider);
                  const LoggingServicePtr logging = ref().read(loggingServiceProvider);
                  const VerificationState current = state();
                  // Comes before the round is consulted, so a code of the round whose item has
                  // gone also counts as unrecognised.
                  if (listed.isEmpty()) {
                      OrderedSet<QString> unrecognized = current.unrecognizedItemIds;
                      unrecognized.insert(code);
                      // Sound and log wait for the store; if it fails, they are skipped and the
                      // failure passes to the caller.
                      return persist(current.copyWith({.unrecognizedItemIds = unrecognized}))
                          .then(foundation::mainThreadContext(), [audio, haptics, logging, code] {
                              playFeedback(audio, haptics, AudioClip::accessDenied, HapticsFacade::errorCommand());
                              logging->warning(QStringLiteral("Verification scan unrecognized: %1").arg(code));
                          });
                  }
                  if (!current.allItemIdsToVerify.contains(code)) {
                      OrderedSet<QString> unspecified = current.unspecifiedItemIds;
                      unspecified.insert(code);
                      return persist(current.copyWith({.unspecifiedItemIds = unspecified}))
                          .then(foundation::mainThreadContext(), [audio, haptics, logging, code] {
                              playFeedback(audio, haptics, AudioClip::denial, HapticsFacade::errorCommand());
                              logging->info(QStringLiteral("Verification scan unspecified item: %1").arg(code));
                          });
                  }
                  // A repeated scan changes no state and does not stamp the check-in time again.
                  if (current.verifiedItemIds.contains(code)) {
                      playFeedback(audio, haptics, AudioClip::confirmationUpward, HapticCommand{.duration = 50, .pattern = std::nullopt, .amplitude = -1});
                      return done();
                  }
                  // Several items may carry the code: the newest updated one is checked in.
                  return verify(listed.first().item, code);
              })
        .unwrap();
}

// Updates the item first and touches the round only after that has succeeded, so a code does not
// count as verified without its check-in time having been accepted. The unchanged item is passed
// along with the stamped copy.
QFuture<void> VerificationStateNotifier::verify(const Item &scanned, const QString &code)
{
    const Item checkedIn = scanned.copyWith({.lastCheckinDatetime = ref().read(clockProvider)->now()});
    return ref()
        .read(updateItemProvider)
        ->call(checkedIn, scanned, ChangelogModificationType::verification)
        .run()
        .then(foundation::mainThreadContext(),
              [this, alive = m_alive, code](const foundation::Either<RepositoryErrorPtr, Item> &result) -> QFuture<void> {
                  // A failed update has been reported by the use case and leaves no trace here.
                  if (result.isLeft() || !*alive)
                      return done();
                  // Read again because other scans may have finished during the update. If B was
                  // verified while A was being updated, this adds A to a set holding B; the state
                  // from before the update would lose B.
                  const VerificationState current = state();
                  OrderedSet<QString> verified = current.verifiedItemIds;
                  OrderedSet<QString> unrecognized = current.unrecognizedItemIds;
                  OrderedSet<QString> unspecified = current.unspecifiedItemIds;
                  verified.insert(code);
                  // A verified code must not stay in the other two sets, as when it was first
                  // scanned while no item matched it.
                  unrecognized.remove(code);
                  unspecified.remove(code);
                  const VerificationState next = current.copyWith(
                      {.verifiedItemIds = verified, .unrecognizedItemIds = unrecognized, .unspecifiedItemIds = unspecified});
                  const auto audio = ref().read(audioFacadeProvider);
                  const auto haptics = ref().read(hapticsFacadeProvider);
                  const LoggingServicePtr logging = ref().read(loggingServiceProvider);
                  // Worked out from the state being stored, since the continuation may run when
                  // the notifier has moved on or gone.
                  const bool complete = next.isComplete();
                  return persist(next).then(foundation::mainThreadContext(), [audio, haptics, logging, code, complete] {
                      playFeedback(audio, haptics, AudioClip::confirmation, HapticsFacade::successCommand());
                      // Heard as well, although it follows within the sounds' shared window.
                      if (complete)
                          audio->playFollowUp(AudioClip::congrats);
                      logging->info(QStringLiteral("Verification scan completed for %1").arg(code));
                  });
              })
        .unwrap();
}

// Removes the code from the list and all three sets in one change, so no set refers to a code the
// round has lost. The deletion mark is set even if the code was in none of them.
QFuture<void> VerificationStateNotifier::handleDeletedItem(const QString &code)
{
    const VerificationState current = state();
    QStringList all = current.allItemIdsToVerify;
    // The list can hold a code more than once: A, B, A becomes B.
    all.removeAll(code);
    OrderedSet<QString> verified = current.verifiedItemIds;
    OrderedSet<QString> unrecognized = current.unrecognizedItemIds;
    OrderedSet<QString> unspecified = current.unspecifiedItemIds;
    verified.remove(code);
    unrecognized.remove(code);
    unspecified.remove(code);
    return persist(current.copyWith({.allItemIdsToVerify = all,
                                     .verifiedItemIds = verified,
                                     .unrecognizedItemIds = unrecognized,
                                     .unspecifiedItemIds = unspecified,
                                     .wasItemsDeleted = true}));
}

// Works in the opposite order to persist: the empty state is shown only after the store has
// succeeded, so a failed clear leaves the round visible.
QFuture<void> VerificationStateNotifier::clear()
{
    if (!*m_alive)
        return done();
    // A build during this store returns the round still on show, which is why the continuation
    // sets the empty state itself.
    return m_pending.track(ref().read(clearVerificationStateProvider)->call())
        .then(foundation::mainThreadContext(), [this, alive = m_alive] {
            if (*alive)
                setState(VerificationState{});
        });
}

} // namespace tovrik

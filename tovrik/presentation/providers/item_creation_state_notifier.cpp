/*
 * Keeps the create-items form in memory and in step with its stored copy. An update operation goes
 * through apply, which sets the state and restarts the save timer; when that fires, persistToDisk
 * records the state in m_saves and writes it. The settings then change, build runs again, and
 * buildFromStored uses m_saves to tell such an echo from a form stored elsewhere. Name and count
 * changes also start a debounced request for suggested codes, whose answer comes back through
 * apply. reset is the exception: it sets the state and writes at once.
 */
#include "tovrik/presentation/providers/item_creation_state_notifier.h"

#include "foundation/on_settled.h"
#include "tovrik/application/use_cases/item_ids/generate_unique_item_ids_from_name.h"
#include "tovrik/application/use_cases/item_ids/item_ids_use_case_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/watch_item_with_labels.h"
#include "tovrik/application/use_cases/settings/save_item_creation_state.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/providers/existing_labels.h"

#include "foundation/futures.h"
#include "foundation/keyed_debouncer.h"
#include "foundation/logging/log_error.h"

#include <QPromise>

#include <stdexcept>

namespace tovrik {

namespace {

const QString kPersistFailed = QStringLiteral("Failed to persist item creation state");

// A future that completes once `future` has ended, however it ended.
QFuture<void> whenEnded(QFuture<void> future)
{
    // The continuation takes the future itself, so it also runs after an exception, which
    // waitForFinished rethrows and the catch swallows. A cancelled future skips the continuation,
    // so onCanceled turns that case into a normal end too.
    return future.then([](QFuture<void> ended) {
        try {
            ended.waitForFinished();
        } catch (...) {
        }
    }).onCanceled([] {});
}

} // namespace

ItemCreationStateNotifier::ItemCreationStateNotifier() = default;

// m_savePending is true only between apply and the end of its delay, and apply sets m_lastApplied
// first, so the form written here is the latest one applied.
ItemCreationStateNotifier::~ItemCreationStateNotifier()
{
    // The last second of changes would be lost otherwise: store it now. The write no longer
    // reports to this notifier, only to the log.
    if (m_savePending && m_save) {
        m_saveTimer.cancel();
        try {
            const LoggingServicePtr logging = m_logging;
            // The callback holds its own copy of the logger because it may run after this object
            // is destroyed.
            m_save->call(m_lastApplied).then([logging](QFuture<void> done) {
                try {
                    done.waitForFinished();
                } catch (...) {
                    if (logging)
                        logging->error(kPersistFailed, std::current_exception());
                }
            });
        } catch (...) {
            if (m_logging)
                m_logging->error(kPersistFailed, std::current_exception());
        }
    }
}

ItemCreationState ItemCreationStateNotifier::build(foundation::Ref &ref)
{
    // A location, type or tag removed while chosen (on another device, by an undone upload) leaves
    // the form: what it shows is what it creates.
    const auto labels = watchLabelsCallProvider(std::nullopt);
    // Listening instead of watching means that a change of the labels calls dropGoneLabels and
    // does not rebuild the form.
    ref.listen(labels, [this](const foundation::AsyncValue<QList<Label>> &value) { dropGoneLabels(existingLabelIds(value)); });
    // The stored form may name labels gone since; later builds keep the state the listener follows.
    const bool first = !m_seenStored;
    // Sets m_seenStored, so whether this is the first build has to be worked out before the call.
    const ItemCreationState built = buildFromStored(ref);
    return first ? withoutGoneLabels(built, existingLabelIds(ref.read(labels))) : built;
}

// With the tags [a, b, c] and the existing set {a, c}, the tags become [a, c]; a location or type
// outside the set becomes none. Without a set the form comes back unchanged.
ItemCreationState ItemCreationStateNotifier::withoutGoneLabels(const ItemCreationState &state, const std::optional<QSet<QString>> &existing)
{
    return state.copyWith({.itemDraft = state.itemDraft.copyWith({.locationId = onlyExisting(state.itemDraft.locationId, existing),
                                                                  .typeId = onlyExisting(state.itemDraft.typeId, existing)}),
                           .tagIds = onlyExisting(state.tagIds, existing)});
}

void ItemCreationStateNotifier::dropGoneLabels(const std::optional<QSet<QString>> &existing)
{
    ItemCreationState kept = withoutGoneLabels(state(), existing);
    // Applying an equal form would restart the save delay and store the form again on each label
    // update, even when no chosen label has gone.
    if (kept != state())
        apply(std::move(kept));
}

ItemCreationState ItemCreationStateNotifier::buildFromStored(foundation::Ref &ref)
{
    // The select limits rebuilds from the settings to changes of the stored form, so other
    // settings do not disturb it.
    const std::optional<ItemCreationState> stored =
        ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.itemCreationState; }));
    m_save = ref.watch(saveItemCreationStateProvider);
    m_logging = ref.watch(loggingServiceProvider);
    m_timers = ref.watch(timersProvider);
    m_debouncer = ref.watch(keyedDebouncerProvider);

    // The outer optional is empty before the first build; the inner one is empty when the settings
    // hold no form, which then starts from the defaults.
    if (!m_seenStored) {
        m_seenStored = stored;
        m_lastApplied = stored.value_or(ItemCreationState{});
        return m_lastApplied;
    }
    // Rebuilt for another reason than a newly stored form: ours stays.
    if (*m_seenStored == stored)
        return state();
    m_seenStored = stored;

    // Finds the oldest save equal to the stored form and drops it with the saves before it, as
    // those have been overtaken. With saves [A, B, C] and B coming back, only C is still awaited.
    // An empty stored form matches no save, so it counts as a change from elsewhere.
    const auto echo = std::find_if(m_saves.begin(), m_saves.end(), [&stored](const Save &s) { return stored == s.state; });
    if (echo != m_saves.end()) {
        // One of our saves coming back: the state in memory is as new or newer.
        m_saves.erase(m_saves.begin(), std::next(echo));
        return state();
    }
    // Stored by someone else: it replaces the form, and our older changes are not stored over it.
    m_saves.clear();
    m_saveTimer.cancel();
    // Cleared together with the timer; otherwise the destructor would still write a form over the
    // newly stored one.
    m_savePending = false;
    m_lastApplied = stored.value_or(ItemCreationState{});
    return m_lastApplied;
}

// Operations that change the form end here, which keeps the state, m_lastApplied and the save
// timer in step. A direct setState would leave the change unsaved and the destructor unaware of
// it.
void ItemCreationStateNotifier::apply(ItemCreationState state)
{
    m_lastApplied = state;
    setState(std::move(state));
    schedulePersistence();
}

void ItemCreationStateNotifier::schedulePersistence()
{
    // Each change restarts the full delay: changes at 0, 400 and 900 ms lead to one save at 1900
    // ms.
    m_saveTimer.cancel();
    m_savePending = true;
    m_saveTimer = m_timers->singleShot(kSaveDelay, &m_context, [this] {
        // Cleared before the write, so a notifier destroyed afterwards does not store the same
        // form a second time.
        m_savePending = false;
        persistToDisk(state());
    });
}

// The save is recorded before the call, so its echo is recognised even if the settings change
// while the call is still running. Failures are logged both when the call throws at once and when
// its future fails, so the returned future then still completes normally.
QFuture<void> ItemCreationStateNotifier::persistToDisk(const ItemCreationState &state)
{
    // Saving what is stored already brings no record back to recognise.
    if (!m_seenStored || *m_seenStored != std::optional<ItemCreationState>(state))
        m_saves.push_back(Save{++m_nextSaveId, state});
    const LoggingServicePtr logging = m_logging;
    try {
        return m_save->call(state).then([logging](QFuture<void> done) {
            try {
                done.waitForFinished();
            } catch (...) {
                logging->error(kPersistFailed, std::current_exception());
            }
        });
    } catch (...) {
        logging->error(kPersistFailed, std::current_exception());
        return QtFuture::makeReadyFuture();
    }
}

void ItemCreationStateNotifier::updateItemName(const QString &name)
{
    // Applied before the request, because the generator is given the name held in the state when
    // the delay ends.
    apply(state().copyWith({.itemDraft = state().itemDraft.copyWith({.name = name})}));
    regenerateItemIds();
}

// The generator takes only the name and the piece count, so this change asks for no new
// suggestions.
void ItemCreationStateNotifier::updateItemDescription(const std::optional<QString> &description)
{
    apply(state().copyWith({.itemDraft = state().itemDraft.copyWith({.description = description})}));
}

void ItemCreationStateNotifier::updateExpirationDate(const std::optional<foundation::DateTime> &date)
{
    apply(state().copyWith({.itemDraft = state().itemDraft.copyWith({.expirationDate = date})}));
}

void ItemCreationStateNotifier::updatemItemLocationId(const std::optional<QString> &id)
{
    apply(state().copyWith({.itemDraft = state().itemDraft.copyWith({.locationId = id})}));
}

void ItemCreationStateNotifier::updatemItemTypeId(const std::optional<QString> &id)
{
    apply(state().copyWith({.itemDraft = state().itemDraft.copyWith({.typeId = id})}));
}

void ItemCreationStateNotifier::updateTagIds(const QStringList &ids)
{
    apply(state().copyWith({.tagIds = ids}));
}

void ItemCreationStateNotifier::updateItemsSelectionFilter(const ItemsFilter &filter)
{
    apply(state().copyWith({.itemsSelectionFilter = filter}));
}

void ItemCreationStateNotifier::updateItemCreationType(ItemCreationType type)
{
    apply(state().copyWith({.itemCreationType = type}));
}

void ItemCreationStateNotifier::updateItemInstancesType(ItemInstancesType type)
{
    apply(state().copyWith({.itemInstancesType = type}));
}

// Gives the same list as updateItemIdAtIndex with index 0: other codes keep their places, and an
// empty list gets its first slot.
void ItemCreationStateNotifier::updateFirstItemId(const QString &code)
{
    QStringList codes = state().itemIds;
    if (codes.isEmpty())
        codes.append(code);
    else
        codes[0] = code;
    apply(state().copyWith({.itemIds = codes}));
}

// With the codes [A] and index 3, the code D gives [A, empty, empty, D]. A negative index is
// ignored, and the piece count is not touched.
void ItemCreationStateNotifier::updateItemIdAtIndex(const QString &code, int index)
{
    if (index < 0)
        return;
    QStringList codes = state().itemIds;
    while (codes.size() < index + 1)
        codes.append(QString());
    codes[index] = code;
    apply(state().copyWith({.itemIds = codes}));
}

// With the codes [A, B, C], a count of 2 leaves [A, B] and a count of 4 gives [A, B, C, empty];
// zero or less counts as 1. The codes and the count are set in one change, so watchers do not see
// a new count with the old list.
void ItemCreationStateNotifier::updateCount(int count)
{
    count = std::max(count, 1);
    QStringList codes = state().itemIds;
    if (codes.size() > count)
        codes = codes.mid(0, count);
    while (codes.size() < count)
        codes.append(QString());
    apply(state().copyWith({.itemIds = codes, .count = count}));
    regenerateItemIds();
}

std::optional<QSet<QString>> ItemCreationStateNotifier::existingLabels()
{
    return existingLabelIds(ref().read(watchLabelsCallProvider(std::nullopt)));
}

void ItemCreationStateNotifier::restoreFromState(const ItemCreationState &restored)
{
    // If the labels have not arrived yet, nothing is dropped here; the listener set up in build
    // does it once they are known.
    apply(withoutGoneLabels(restored, existingLabels()));
    regenerateItemIds();
}

void ItemCreationStateNotifier::regenerateItemIds()
{
    m_generator = ref().read(generateUniqueItemIdsFromNameProvider);
    m_regenerationPending = true;
    // One key serves all requests, so a new one replaces the one still waiting: requests at 0 and
    // 200 ms give one run at 500 ms. The pending flag lets settlePendingRegeneration bring that
    // run forward.
    m_debouncer->debounce(kRegenerateKey, kRegenerationDelay, &m_context, [this] {
        m_regenerationPending = false;
        runRegeneration();
    });
}

void ItemCreationStateNotifier::runRegeneration()
{
    const std::optional<QString> name = state().itemDraft.name;
    // Only a missing name stops here; an empty text is still passed to the generator.
    if (!name || !m_generator)
        return;
    // Taking a new number makes earlier answers stale. If request 1 is still running when request
    // 2 starts, the counter is 2 and the answer to 1 is dropped, whichever arrives first.
    const quint64 request = ++m_regeneration;
    QFuture<QStringList> generated;
    try {
        generated = m_generator->call(*name, static_cast<int>(state().count));
    } catch (...) {
        // The generator answers its failures with no codes; anything else leaves the suggestions.
        m_logging->error(QStringLiteral("Unexpected error generating item IDs"), std::current_exception());
        return;
    }
    m_regenerationRunning = foundation::onSettled(generated, &m_context, [this, request](const QStringList &ids) {
        // A later request (or a reset) has taken over.
        if (request != m_regeneration)
            return;
        // Suggestions are part of the form, so their arrival also restarts the save delay.
        apply(state().copyWith({.generatedItemIds = ids}));
    });
}

QFuture<void> ItemCreationStateNotifier::settlePendingRegeneration()
{
    // The waiting run is cancelled before it is started by hand, so the generator is not asked
    // twice for the same form.
    if (m_regenerationPending) {
        m_debouncer->cancel(kRegenerateKey);
        m_regenerationPending = false;
        runRegeneration();
    }
    // A notifier that has never asked holds a default future, which counts as finished. A running
    // request is wrapped by whenEnded, so its failure or cancellation does not reach the caller.
    if (!m_regenerationRunning.isFinished())
        return whenEnded(m_regenerationRunning);
    return QtFuture::makeReadyFuture();
}

QFuture<void> ItemCreationStateNotifier::reset()
{
    m_saveTimer.cancel();
    m_savePending = false;
    // Suggestions asked for the old form must not land in the new one.
    m_debouncer->cancel(kRegenerateKey);
    m_regenerationPending = false;
    // Cancelling the debounce stops only a request still waiting; the new number makes the answer
    // of one already running stale.
    ++m_regeneration;
    m_lastApplied = ItemCreationState{};
    setState(m_lastApplied);
    return persistToDisk(m_lastApplied);
}

// Takes the first answer of a watched item and then stops watching. A value, a stream error, the
// end of the stream and the timeout can each end the lookup; the settled flag lets only the first
// of them act. The callbacks share ownership of the lookup, which therefore outlives this call.
QFuture<void> ItemCreationStateNotifier::updateDuplicateItemId(const QString &id)
{
    struct Lookup {
        QPromise<void> done;
        foundation::Subscription subscription;
        foundation::TimerHandle timeout;
        // Callers fill the form before anything shows it: it stays until the lookup has ended.
        foundation::KeepAliveLink keepAlive;
        bool settled = false;
    };
    auto lookup = std::make_shared<Lookup>();
    lookup->keepAlive = ref().keepAlive();
    lookup->done.start();
    QFuture<void> done = lookup->done.future();
    const LoggingServicePtr logging = m_logging;

    const auto fail = [lookup, logging, id](const QString &what, const std::optional<foundation::LogError> &error) {
        if (lookup->settled)
            return;
        lookup->settled = true;
        lookup->timeout.cancel();
        lookup->subscription.cancel();
        logging->error(QStringLiteral("Failed to duplicate item %1: %2").arg(id, what), error);
        lookup->done.finish();
        lookup->keepAlive.close();
    };
    const auto take = [this, lookup, logging, id](const std::optional<ItemWithLabels> &found) {
        if (lookup->settled)
            return;
        lookup->settled = true;
        lookup->timeout.cancel();
        lookup->subscription.cancel();
        if (!found) {
            logging->warning(QStringLiteral("Item %1 not found for duplication").arg(id));
        } else {
            QStringList tagIds;
            for (const Label &tag : found->tags)
                tagIds.append(tag.id);
            // Copies from the state current at this moment, so edits to fields not named here
            // survive the wait. The draft's own id is cleared, and the source item's id is kept in
            // duplicateItemId instead.
            apply(withoutGoneLabels(state().copyWith({
                                        .itemDraft = ItemDraft::fromItem(found->item).copyWith({.id = std::optional<QString>()}),
                                        .itemInstancesType = found->item.instancesType,
                                        .tagIds = tagIds,
                                        .duplicateItemId = std::optional<QString>(id),
                                    }),
                                    existingLabels()));
        }
        // Finished after apply, so that a caller waiting on the future finds the form filled. The
        // keep-alive link closes last, because the notifier may go once nothing holds it.
        lookup->done.finish();
        lookup->keepAlive.close();
    };

    try {
        const foundation::Stream<std::optional<ItemWithLabels>> item = ref().read(watchItemWithLabelsProvider)->call(id);
        // Started before listening: an answer may come while subscribing, and take or fail must
        // then find the timer to cancel it.
        lookup->timeout = m_timers->singleShot(kDuplicateTimeout, &m_context, [fail] { fail(QStringLiteral("No element"), std::nullopt); });
        lookup->subscription = item.listen(
            &m_context, [take](const std::optional<ItemWithLabels> &found) { take(found); },
            [fail](const foundation::StreamError &error) { fail(foundation::describeException(error.error), error.error); },
            [fail] { fail(QStringLiteral("No element"), std::nullopt); });
        // Answered while subscribing: the subscription stored above is not needed any more.
        if (lookup->settled)
            lookup->subscription.cancel();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Does nothing if an answer had already settled the lookup before the exception.
        fail(foundation::describeException(error), error);
    }
    return done;
}

} // namespace tovrik

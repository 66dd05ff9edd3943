#pragma once

#include "tovrik/domain/drafts/item_creation_state.h"

#include "foundation/providers/notifier_provider.h"
#include "foundation/timers.h"

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace foundation {
class KeyedDebouncer;
} // namespace foundation

namespace tovrik {

class LoggingService;
class SaveItemCreationState;
class GenerateUniqueItemIdsFromName;

// Everything the create-items form holds (name, codes, pieces, labels, marking). It starts from
// the form stored in the local settings and stores every change one second after the last one;
// it asks the code generator for suggestions 300 ms after the last change of the name or of the
// piece count; and it fills the form from an existing item for duplication.
//
// Changes go through the operations below; each replaces only the fields it names. Results of
// awaited work (suggestions, duplication) are applied to the state current when they arrive.
// A location, type or tag that stops existing (a deletion on another device, an undone upload)
// leaves the form as soon as the labels show it gone, and a form built or restored later leaves it
// out too, so that the form creates what it shows.
// A change stored by someone else (a reset of the settings, a second form) replaces the state;
// the settings handing back our own saves never does, so typing goes on undisturbed. A change
// not stored yet when the last watcher goes is stored then.
class ItemCreationStateNotifier : public foundation::Notifier<ItemCreationState> {
public:
    static constexpr std::chrono::milliseconds kSaveDelay{1000};
    static constexpr std::chrono::milliseconds kRegenerationDelay{300};
    static constexpr std::chrono::milliseconds kDuplicateTimeout{5000};
    static inline const QString kRegenerateKey = QStringLiteral("regenerateItemIds");

    ItemCreationStateNotifier();
    ~ItemCreationStateNotifier() override;

    ItemCreationState build(foundation::Ref &ref) override;

    // The draft's name as typed (untrimmed); entered codes are kept, suggestions follow.
    void updateItemName(const QString &name);
    void updateItemDescription(const std::optional<QString> &description);
    void updateExpirationDate(const std::optional<foundation::DateTime> &date);
    void updatemItemLocationId(const std::optional<QString> &id);
    void updatemItemTypeId(const std::optional<QString> &id);
    void updateTagIds(const QStringList &ids);
    void updateItemsSelectionFilter(const ItemsFilter &filter);
    void updateItemCreationType(ItemCreationType type);
    void updateItemInstancesType(ItemInstancesType type);

    // The code entered for the first piece (the single code input).
    void updateFirstItemId(const QString &code);
    // The code entered for the piece at a 0-based index; missing slots before it become empty.
    void updateItemIdAtIndex(const QString &code, int index);
    // The number of pieces (at least 1): entered codes are cut to it or padded with empty slots;
    // cut codes do not come back. Suggestions follow.
    void updateCount(int count);

    // Fills the form from the item with this id (its draft without the id, its instances type and
    // tags), keeping the piece count and the codes. An unknown id logs a warning; no answer within
    // 5 s or any other failure logs an error; the form is then unchanged. Completes when done.
    QFuture<void> updateDuplicateItemId(const QString &id);

    // The default form, stored at once; a pending save and pending suggestions are dropped.
    // Completes when stored (a failed write is logged).
    QFuture<void> reset();

    // Takes a whole form (a restored item) and asks for its suggestions.
    void restoreFromState(const ItemCreationState &state);

    // Asks for suggestions for the current name and piece count, 300 ms after the last request.
    void regenerateItemIds();

    // Runs a pending request for suggestions now, and completes once no request is pending or
    // under way any more (at once when none is), so that creating uses the codes the form shows.
    QFuture<void> settlePendingRegeneration();

private:
    struct Save {
        quint64 id = 0;
        ItemCreationState state;
    };

    // The state from the stored form (see the class comment).
    ItemCreationState buildFromStored(foundation::Ref &ref);
    // The form without the labels known to be gone.
    static ItemCreationState withoutGoneLabels(const ItemCreationState &state, const std::optional<QSet<QString>> &existing);
    void dropGoneLabels(const std::optional<QSet<QString>> &existing);
    // The labels known to exist now (none before they have arrived).
    std::optional<QSet<QString>> existingLabels();

    // Sets the state and (re)starts the one-second save.
    void apply(ItemCreationState state);
    void schedulePersistence();
    QFuture<void> persistToDisk(const ItemCreationState &state);
    // Asks the generator now for the current name and count (nothing without a name).
    void runRegeneration();

    // Our saves not yet seen coming back from the settings, oldest first.
    std::deque<Save> m_saves;
    quint64 m_nextSaveId = 0;
    // The stored form the state was last built from (none before the first build).
    std::optional<std::optional<ItemCreationState>> m_seenStored;

    foundation::TimerHandle m_saveTimer;
    bool m_savePending = false;
    // The last state applied by an operation (or taken from the settings), saved at disposal.
    ItemCreationState m_lastApplied;

    // Kept from the build: the save at disposal can no longer ask the container.
    std::shared_ptr<const SaveItemCreationState> m_save;
    std::shared_ptr<LoggingService> m_logging;
    foundation::TimersPtr m_timers;
    std::shared_ptr<foundation::KeyedDebouncer> m_debouncer;
    // The generator taken when suggestions were last asked for.
    std::shared_ptr<const GenerateUniqueItemIdsFromName> m_generator;

    bool m_regenerationPending = false;
    // Counts requests for suggestions: an answer applies only while its request is the latest.
    quint64 m_regeneration = 0;
    QFuture<void> m_regenerationRunning;

    // Timers and debounces run on this object and go with the notifier.
    QObject m_context;
};

extern const foundation::NotifierProvider<ItemCreationStateNotifier> itemCreationStateProvider;

} // namespace tovrik

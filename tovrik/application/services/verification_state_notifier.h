#pragma once

#include "tovrik/application/services/pending_stores.h"
#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/states/verification_state.h"

#include "foundation/providers/notifier_provider.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

namespace tovrik {

// The verification round: which item codes are to be checked, which have been, and which scanned
// codes matched no item or an item outside the round. The value follows the stored round (none
// while none is stored), so an unfinished round survives restarts; every change takes effect at
// once and is then stored. Once the holder has been disposed, nothing is set or stored.
class VerificationStateNotifier : public foundation::Notifier<VerificationState> {
public:
    VerificationStateNotifier() = default;
    ~VerificationStateNotifier() override;

    VerificationState build(foundation::Ref &ref) override;

    // Starts a round of the items with these ids (newest updated first). An empty list selects
    // no item: the round then holds no codes (no round runs) and only its start time.
    QFuture<void> initializeWithManualSelection(const QStringList &ids);
    // Starts a round of the items the filter selects, keeping the filter. When the item query
    // ends without a list it fails with foundation's "No element" error and stores nothing.
    QFuture<void> initializeWithFilter(const ItemsFilter &filter);
    // Handles one scanned code (an empty one is ignored): unrecognised, unspecified, already
    // verified, or verified, which stamps the item's check-in time through UpdateItem as a
    // verification; each outcome with its sound and vibration. A failed item update leaves no
    // trace here.
    QFuture<void> processScan(const QString &code);
    // Takes the code (of an item that has gone) out of the round and marks the round as having
    // lost items.
    QFuture<void> handleDeletedItem(const QString &code);
    // Ends the round: stores the empty state, then shows it.
    QFuture<void> clear();

private:
    QFuture<void> persist(const VerificationState &state);
    QFuture<void> start(QFuture<QList<ItemWithLabels>> items, std::optional<ItemsFilter> filter);
    QFuture<void> verify(const Item &scanned, const QString &code);

    // False once the holder has been disposed (between a rebuild's dispose and build it is briefly
    // false, with nothing running in between).
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(false);
    PendingStores m_pending;
};

extern const foundation::NotifierProvider<VerificationStateNotifier> verificationStateProvider;

// Whether a failure is the one of an item query that ended without a list.
bool isNoElementFailure(const std::exception_ptr &failure);

} // namespace tovrik

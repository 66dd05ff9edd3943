#pragma once

#include "tovrik/application/services/pending_stores.h"
#include "tovrik/domain/states/scanned_items_state.h"

#include "foundation/providers/notifier_provider.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <chrono>

namespace tovrik {

// The tally of scanned codes of the scan-to-edit page: how often each code was scanned and which
// codes have matched an item. The value follows the stored tally (the empty tally while none is
// stored); every change takes effect at once and is then stored.
class ScannedItemsNotifier : public foundation::Notifier<ScannedItemsState> {
public:
    // A code held in front of the camera counts once in this time.
    static constexpr std::chrono::milliseconds kRepeatedScanWindow{3000};
    // The throttle key of a code's scans: this prefix and the code.
    static inline const QString kThrottlePrefix = QStringLiteral("add-scan");

    ScannedItemsState build(foundation::Ref &ref) override;

    // Counts the code, at most once per code in kRepeatedScanWindow (further scans meanwhile are
    // dropped and do not extend the window), with a short vibration. Returns at once.
    void addScan(const QString &code);
    // Drops the code from the counts and from the codes known to match items.
    void removeItem(const QString &code);
    // The same for several codes at once (all found items unselected together).
    void removeItems(const QStringList &codes);
    // Stores the empty tally; the value follows once the record is stored.
    QFuture<void> clear();
    // Drops every listed code (codes whose items have gone); nothing for an empty list.
    void removeDeletedItems(const QStringList &codes);
    // Adds the codes to those known to match items, with the confirmation sound when that grows.
    void markItemsAsExisting(const QStringList &codes);

private:
    QFuture<void> persist(const ScannedItemsState &state);
    // The current tally without `codes`, counted or known.
    ScannedItemsState without(const QStringList &codes) const;

    PendingStores m_pending;
};

extern const foundation::NotifierProvider<ScannedItemsNotifier> scannedItemsProvider;

} // namespace tovrik

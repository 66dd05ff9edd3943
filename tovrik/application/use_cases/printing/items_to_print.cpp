/*
 * Turns a print list into an items filter and reads the matching items once from a provider that
 * is built for watching. The reading listens, takes the first value that is not loading, settles a
 * promise with it and then ends the subscription.
 */
#include "tovrik/application/use_cases/printing/items_to_print.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"

#include <QPromise>
#include <QTimer>

namespace tovrik {

std::optional<ItemsFilter> itemsToPrintFilter(const PrintingFormatState &state) { return itemsToPrintFilter(state.itemIdsToPrint()); }

std::optional<ItemsFilter> itemsToPrintFilter(const QStringList &ids)
{
    if (ids.isEmpty())
        return std::nullopt;
    return ItemsFilter().copyWith({.ids = ids});
}

QFuture<QList<ItemWithLabels>> readItemsToPrint(foundation::ProviderContainer &container, const PrintingFormatState &state)
{
    const std::optional<ItemsFilter> filter = itemsToPrintFilter(state);
    if (!filter)
        return QtFuture::makeReadyFuture(QList<ItemWithLabels>());

    // Shared by the listener and the closing timer, so the promise and the subscription outlive
    // this function, which returns before a slow query has answered.
    struct Reading {
        QPromise<QList<ItemWithLabels>> promise;
        foundation::ProviderSubscription subscription;
        bool settled = false;
    };
    auto reading = std::make_shared<Reading>();
    QFuture<QList<ItemWithLabels>> future = reading->promise.future();
    reading->promise.start();
    const auto settle = [reading](const foundation::AsyncValue<QList<ItemWithLabels>> &value) {
        // Loading values are skipped. Once settled, later values are ignored too, since the
        // promise takes a single result and the subscription stays open until the timer fires.
        if (reading->settled || value.isLoading())
            return;
        reading->settled = true;
        if (value.hasError())
            reading->promise.setException(value.error());
        else
            reading->promise.addResult(value.requireValue());
        reading->promise.finish();
        // Let go of the query outside the provider's own notification.
        QTimer::singleShot(0, [reading] { reading->subscription.close(); });
    };
    // With `fireImmediately` the listener can run inside `listen`, before the subscription is
    // assigned. The close is deferred to the event loop, so it finds the assigned subscription
    // even then.
    reading->subscription =
        container.listen(watchItemsWithLabelsCallProvider(filter), settle, {.fireImmediately = true});
    return future;
}

// With entries A×3 and A×5, the answer for A is 3. A stored count is returned as it is, even 0.
int printCopiesOf(const PrintingFormatState &state, const QString &itemId)
{
    for (const PrintingItemState &entry : state.itemsToPrintWithCount) {
        if (entry.dbItemId == itemId)
            return entry.count;
    }
    return 1;
}

} // namespace tovrik

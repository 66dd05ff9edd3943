/*
 * Derives two views of a verification round from the item queries: its items split into verified,
 * unverified and unspecified, and the expected codes whose items have gone. Both functions watch
 * the round and the items of its codes, so a change in either gives a new result. Failures and
 * loading are passed on before a query's value is read, and nothing is written back to the round.
 */
#include "tovrik/application/services/verification_resolved_items.h"

#include "tovrik/application/services/verification_state_notifier.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/states/verification_state.h"

#include <QSet>

namespace tovrik {

namespace {

using Items = foundation::AsyncValue<QList<ItemWithLabels>>;

Items itemsWithCodes(foundation::Ref &ref, const QStringList &codes)
{
    return ref.watch(watchItemsWithLabelsCallProvider(std::optional<ItemsFilter>(ItemsFilter{.itemIds = codes})));
}

// The state of several queries together: the first failure, else loading while any loads.
template <typename T>
std::optional<foundation::AsyncValue<T>> pending(std::initializer_list<const Items *> queries)
{
    // Failures get a pass of their own, so one in a later query wins over an earlier query that is
    // still loading.
    for (const Items *query : queries)
        if (query->hasError())
            return foundation::AsyncValue<T>::error(query->failure());
    for (const Items *query : queries)
        if (query->isLoading() || !query->hasValue())
            return foundation::AsyncValue<T>::loading();
    return std::nullopt;
}

} // namespace

foundation::AsyncValue<VerificationResolvedItemsView> resolveVerificationItems(foundation::Ref &ref)
{
    using Value = foundation::AsyncValue<VerificationResolvedItemsView>;
    const VerificationState round = ref.watch(verificationStateProvider);
    VerificationResolvedItemsView view;
    if (round.allItemIdsToVerify.isEmpty())
        return Value::data(view);
    const Items expected = itemsWithCodes(ref, round.allItemIdsToVerify);
    // With no unspecified codes, a ready empty list takes the place of the query, so the filter is
    // not given an empty code list and the check below finds nothing to wait for.
    const Items unspecified =
        round.unspecifiedItemIds.isEmpty() ? Items::data(view.unspecified) : itemsWithCodes(ref, round.unspecifiedItemIds.values());
    if (auto waiting = pending<VerificationResolvedItemsView>({&expected, &unspecified}))
        return *waiting;
    view.unspecified = unspecified.requireValue();
    // Walks the items returned, not the codes, so a code without an item appears in neither list.
    for (const ItemWithLabels &entry : expected.requireValue())
        (round.verifiedItemIds.contains(entry.item.itemId) ? view.verified : view.unverified).append(entry);
    return Value::data(view);
}

foundation::AsyncValue<OrderedSet<QString>> findVerificationDeletedItems(foundation::Ref &ref)
{
    using Value = foundation::AsyncValue<OrderedSet<QString>>;
    const VerificationState round = ref.watch(verificationStateProvider);
    OrderedSet<QString> deleted;
    if (round.allItemIdsToVerify.isEmpty())
        return Value::data(deleted);
    const Items expected = itemsWithCodes(ref, round.allItemIdsToVerify);
    if (auto waiting = pending<OrderedSet<QString>>({&expected}))
        return *waiting;
    QSet<QString> present;
    for (const ItemWithLabels &entry : expected.requireValue())
        present.insert(entry.item.itemId);
    // Codes the round already holds as unrecognised or unspecified are not reported as deleted:
    // with A, B and C expected, A present and B unrecognised, only C is.
    for (const QString &code : round.allItemIdsToVerify)
        if (!present.contains(code) && !round.unrecognizedItemIds.contains(code) && !round.unspecifiedItemIds.contains(code))
            deleted.insert(code);
    return Value::data(deleted);
}

} // namespace tovrik

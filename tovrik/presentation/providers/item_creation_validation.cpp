/*
 * Decides whether the create-items form is valid, combining the form's own rules with a live
 * lookup of its codes in the register and the presence of a valid organisation. The lookup is a
 * provider keyed by the list of codes, so editing a code switches to another lookup. The notifier
 * watches its inputs and is rebuilt when they change, keeping the last duplicates between builds.
 */
#include "tovrik/presentation/providers/item_creation_validation.h"

#include "foundation/clock.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/watch_items_with_labels.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/drafts/item_creation_state.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"

#include <QSet>

namespace tovrik {

const DuplicateItemIdsFamily duplicateItemIdsProvider(
    "duplicateItemIdsProvider",
    [](foundation::Ref &ref, const QStringList &codes) -> foundation::Stream<DuplicateItemIds> {
        // A form without codes gets an empty answer at once, without querying the items.
        if (codes.isEmpty())
            return foundation::Stream<DuplicateItemIds>::value(DuplicateItemIds{});
        const ItemsFilter filter = ItemsFilter{}.copyWith({.itemIds = codes});
        return ref.watch(watchItemsWithLabelsProvider)->call(filter).map([](const QList<ItemWithLabels> &items) {
            DuplicateItemIds byCode;
            for (const ItemWithLabels &item : items)
                byCode.insert(item.item.itemId, item);
            return byCode;
        });
    },
    {.dependencies = {watchItemsWithLabelsProvider}});

// Empty codes are skipped, so several pieces still lacking a code don't count as repeats: "A1",
// "", "" is unique, "A1", "", "A1" is not. The comparison is case-sensitive.
bool itemIdsAreUnique(const QStringList &codes)
{
    QSet<QString> seen;
    for (const QString &code : codes) {
        if (code.isEmpty())
            continue;
        if (seen.contains(code))
            return false;
        seen.insert(code);
    }
    return true;
}

ItemCreationValidationState ItemCreationValidation::build(foundation::Ref &ref)
{
    const ItemCreationState form = ref.watch(itemCreationStateProvider);
    const foundation::AsyncValue<DuplicateItemIds> lookup = ref.watch(duplicateItemIdsProvider(form.itemIds));
    const bool organization = ref.watch(hasValidOrganizationProvider);
    const std::shared_ptr<foundation::Clock> clock = ref.watch(clockProvider);

    // A delivered answer replaces the remembered duplicates, and a lookup still without an answer
    // clears them. A failed lookup without a value keeps the earlier ones.
    if (const std::optional<DuplicateItemIds> delivered = lookup.valueOrNull())
        m_lastDuplicates = *delivered;
    else if (!lookup.hasError())
        // Another list of codes is being looked up: an older answer says nothing about it.
        m_lastDuplicates = {};

    ItemCreationValidationState result;
    result.duplicateIds = m_lastDuplicates;
    result.hasDuplicates = !m_lastDuplicates.isEmpty();
    result.allItemIdsAreUnique = itemIdsAreUnique(form.itemIds);
    result.isLoading = lookup.isLoading();
    result.hasError = lookup.hasError();
    // The failure is read only when there is one; otherwise `error` stays unset.
    if (lookup.hasError())
        result.error = lookup.failure().error;
    result.isValid = result.allItemIdsAreUnique && form.isValid(*clock) && !result.hasDuplicates && organization;
    return result;
}

QString ItemCreationValidationState::toString() const
{
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    QStringList codes = duplicateIds.keys();
    return QStringLiteral("ItemCreationValidationState(isValid: %1, hasDuplicates: %2, duplicateIds: {%3}, allItemIdsAreUnique: %4, "
                          "isLoading: %5, hasError: %6, error: %7)")
        .arg(flag(isValid), flag(hasDuplicates), codes.join(QStringLiteral(", ")), flag(allItemIdsAreUnique), flag(isLoading),
             flag(hasError), error ? foundation::describeException(error) : QStringLiteral("null"));
}

} // namespace tovrik

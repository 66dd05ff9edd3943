/*
 * Binds the panel's three writes to their use cases, so that callers need only plain functions.
 */
#include "tovrik/presentation/pages/items/detail_panel/detail_panel_writes.h"

#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"

namespace tovrik {

DetailPanelWrites DetailPanelWrites::from(foundation::ProviderContainer &container)
{
    // All three are read here, and the lambdas capture them by value; the returned functions do
    // not refer to the container.
    const auto update = container.read(updateItemProvider);
    const auto tags = container.read(setItemTagsProvider);
    const auto remove = container.read(deleteItemProvider);
    return {
        .updateItem = [update](const Item &newItem, const Item &oldItem) { return update->call(newItem, oldItem); },
        .setTags = [tags](const QString &itemId, const QStringList &tagIds) { return tags->call(itemId, tagIds); },
        .deleteItem = [remove](const Item &item) { return remove->call(item.id); },
    };
}

} // namespace tovrik

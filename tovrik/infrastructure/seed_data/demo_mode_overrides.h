#pragma once

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/infrastructure/seed_data/demo_tour_data.h"

#include "foundation/providers/family.h"

#include <functional>
#include <vector>

namespace tovrik {

// What the demo-mode overrides replace and what they fall back to. The demo flag belongs to the
// feature tour and the item families to the item use cases, both above this layer, so the tour's
// wrapper names them here. `ItemsKey` is the items family's key (an ItemsFilter or an optional one).
template <typename ItemsKey>
struct DemoModeTargets {
    using ItemsStream = foundation::Stream<QList<ItemWithLabels>>;
    using ItemStream = foundation::Stream<std::optional<ItemWithLabels>>;

    const foundation::ProviderOf<bool> &isInDemoMode;
    const foundation::Provider<bool> &hasValidOrganization;
    const foundation::StreamFamilyProvider<QList<ItemWithLabels>, ItemsKey> &watchItemsWithLabelsCall;
    const foundation::StreamFamilyProvider<std::optional<ItemWithLabels>, QString> &watchItemWithLabelsCall;
    // The normal streams: the items-with-labels use case for a key, the one-item use case for an id.
    std::function<ItemsStream(foundation::Ref &, const ItemsKey &)> watchItemsWithLabels;
    std::function<ItemStream(foundation::Ref &, const QString &)> watchItemWithLabels;
};

// The three overrides of the tour's nested scope, in this order: hasValidOrganization, the
// items-with-labels family, the one-item family. Each decides at every build whether demo mode is
// on and otherwise gives exactly the normal answer, so the scope may stay in place after the tour.
template <typename ItemsKey>
std::vector<foundation::ProviderOverride> createDemoModeOverrides(const DemoModeTargets<ItemsKey> &targets)
{
    using Targets = DemoModeTargets<ItemsKey>;
    const foundation::ProviderOf<bool> *isInDemoMode = &targets.isInDemoMode;
    const auto normalItems = targets.watchItemsWithLabels;
    const auto normalItem = targets.watchItemWithLabels;
    return {
        targets.hasValidOrganization.overrideWith([isInDemoMode](foundation::Ref &ref) {
            if (ref.watch(*isInDemoMode))
                return true;
            if (!ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; })))
                return true;
            return !ref.watch(currentOrganizationIdProvider).isEmpty();
        }),
        targets.watchItemsWithLabelsCall.overrideWith(
            [isInDemoMode, normalItems](foundation::Ref &ref, const ItemsKey &key) -> typename Targets::ItemsStream {
                if (!ref.watch(*isInDemoMode))
                    return normalItems(ref, key);
                return Targets::ItemsStream::value(
                    _filterDemoItems(DemoTourData::getItemsWithLabels(), std::optional<ItemsFilter>(key)));
            }),
        targets.watchItemWithLabelsCall.overrideWith(
            [isInDemoMode, normalItem](foundation::Ref &ref, const QString &id) -> typename Targets::ItemStream {
                if (!ref.watch(*isInDemoMode))
                    return normalItem(ref, id);
                std::optional<ItemWithLabels> found;
                for (const ItemWithLabels &entry : DemoTourData::getItemsWithLabels()) {
                    if (entry.item.id == id) {
                        found = entry;
                        break;
                    }
                }
                return Targets::ItemStream::value(found);
            }),
    };
}

} // namespace tovrik

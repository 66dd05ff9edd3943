/*
 * Assembles the provider overrides that switch item data between the demo set and the normal use
 * cases. A shared helper supplies the base overrides, and two more cover the list of ids and the
 * reader that turns ids into rows. Each of those two watches the demo-mode provider when
 * evaluated, so the mode decides the source and not the moment this list is built.
 */
#include "tovrik/presentation/pages/feature_tour/feature_tour_demo_overrides.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/watch_item_with_labels.h"
#include "tovrik/application/use_cases/labels/watch_items_with_labels.h"
#include "tovrik/infrastructure/seed_data/demo_mode_overrides.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik/application/services/organization_state_providers.h"

namespace tovrik {

std::vector<foundation::ProviderOverride> featureTourDemoOverrides()
{
    // The helper gets the providers to override along with two functions that fetch the normal
    // answers from the use cases.
    auto overrides = createDemoModeOverrides(DemoModeTargets<std::optional<ItemsFilter>>{
        .isInDemoMode = isInDemoModeProvider,
        .hasValidOrganization = hasValidOrganizationProvider,
        .watchItemsWithLabelsCall = watchItemsWithLabelsCallProvider,
        .watchItemWithLabelsCall = watchItemWithLabelsCallProvider,
        .watchItemsWithLabels = [](foundation::Ref &ref,
                                   const std::optional<ItemsFilter> &filter) { return ref.watch(watchItemsWithLabelsProvider)->call(filter); },
        .watchItemWithLabels = [](foundation::Ref &ref, const QString &id) { return ref.watch(watchItemWithLabelsProvider)->call(id); },
    });
    // The items screen's windowed list over the same demo data.
    overrides.push_back(watchItemIdsCallProvider.overrideWith([](foundation::Ref &ref, const std::optional<ItemsFilter> &filter) {
        // Outside demo mode the use case's stream of ids is wrapped into readings; in demo mode a
        // single reading is built from the demo items that pass the same filter.
        if (!ref.watch(isInDemoModeProvider))
            return ref.watch(watchItemsWithLabelsProvider)->ids(filter).map([](const QStringList &ids) { return ItemIdsReading::of(ids); });
        return foundation::Stream<ItemIdsReading>::value(itemIdsOf(_filterDemoItems(DemoTourData::getItemsWithLabels(), filter)));
    }));
    // This must switch on the same provider as the ids above, because ids from one source looked
    // up in the other would not match.
    overrides.push_back(itemRowsReaderProvider.overrideWith([](foundation::Ref &ref) -> ItemRowsReader {
        if (ref.watch(isInDemoModeProvider))
            return itemRowsReaderOver(DemoTourData::getItemsWithLabels());
        // The returned reader holds the use case itself, so later calls don't need ref.
        const auto useCase = ref.watch(watchItemsWithLabelsProvider);
        return [useCase](const QStringList &ids) { return useCase->rows(ids); };
    }));
    return overrides;
}

} // namespace tovrik

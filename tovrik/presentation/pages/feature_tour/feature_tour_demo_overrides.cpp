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
    return createDemoModeOverrides(DemoModeTargets<std::optional<ItemsFilter>>{
        .isInDemoMode = isInDemoModeProvider,
        .hasValidOrganization = hasValidOrganizationProvider,
        .watchItemsWithLabelsCall = watchItemsWithLabelsCallProvider,
        .watchItemWithLabelsCall = watchItemWithLabelsCallProvider,
        .watchItemsWithLabels = [](foundation::Ref &ref,
                                   const std::optional<ItemsFilter> &filter) { return ref.watch(watchItemsWithLabelsProvider)->call(filter); },
        .watchItemWithLabels = [](foundation::Ref &ref, const QString &id) { return ref.watch(watchItemWithLabelsProvider)->call(id); },
    });
}

} // namespace tovrik

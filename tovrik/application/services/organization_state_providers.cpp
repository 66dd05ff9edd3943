/*
 * Derives the organisation state from the local settings: whether there is one to work with, and
 * its record. Both select single settings fields, so unrelated settings changes do not rebuild
 * them.
 */
#include "tovrik/application/services/organization_state_providers.h"

#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

namespace tovrik {

bool hasValidOrganization(foundation::Ref &ref)
{
    // With sync off the organisation id is not even watched.
    if (!ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; })))
        return true;
    return !ref.watch(currentOrganizationIdProvider).isEmpty();
}

foundation::AsyncValue<std::optional<Organization>> ActiveOrganizationNotifier::build(foundation::Ref &ref)
{
    const std::optional<QString> id = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.currentOrganizationId; }));
    // An empty id counts as none, so no record is looked up for it.
    if (!id || id->isEmpty())
        return foundation::AsyncValue<std::optional<Organization>>::data(std::nullopt);
    return ref.watch(watchOrganizationCallProvider(*id));
}

} // namespace tovrik

#pragma once

#include "tovrik/domain/entities/organization.h"

#include "foundation/providers/async_value.h"
#include "foundation/providers/notifier_provider.h"
#include "foundation/providers/provider.h"

#include <optional>

namespace tovrik {

// Whether the application has an organisation to work with: sync off (local-only data carries the
// empty organisation), or a current organisation id set. It does not check that the organisation
// has arrived in the local database; the repositories check that on each write. Only the sync
// flag and the current organisation id recompute it.
bool hasValidOrganization(foundation::Ref &ref);

extern const foundation::Provider<bool> hasValidOrganizationProvider;

// The organisation record of the current organisation id: none while no id is set, else what the
// local database holds for it (none until it has arrived by sync), following every change of its
// row. A switch of organisation passes through loading; a failure of the stream is its error.
class ActiveOrganizationNotifier : public foundation::Notifier<foundation::AsyncValue<std::optional<Organization>>> {
public:
    foundation::AsyncValue<std::optional<Organization>> build(foundation::Ref &ref) override;
};

extern const foundation::NotifierProvider<ActiveOrganizationNotifier> activeOrganizationProvider;

} // namespace tovrik

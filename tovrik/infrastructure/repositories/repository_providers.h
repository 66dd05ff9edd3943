#pragma once

#include "tovrik/application/services/local_settings_n.h"
#include "tovrik/infrastructure/database/app_database_providers.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/powersync/schema_refresh_trigger.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/repositories/invitation_repository_impl.h"
#include "tovrik/infrastructure/repositories/item_id_generation_service_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"
#include "tovrik/infrastructure/repositories/labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/member_repository_impl.h"
#include "tovrik/infrastructure/repositories/member_user_repository_impl.h"
#include "tovrik/infrastructure/repositories/organization_repository_impl.h"
#include "tovrik/infrastructure/repositories/user_repository_impl.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The repositories of the dependency container. Each is built when first watched and released
// when nothing watches it; the organisation-scoped ones are rebuilt when the current organisation,
// the sync flag, the current user (items) or the schema refresh counter changes, and on nothing
// else: the settings are watched field by field.

// The settings' current organisation id, the empty text when none is set; other settings writes
// recompute nothing.
inline QString currentOrganizationId(foundation::Ref &ref)
{
    return ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.currentOrganizationId.value_or(QString()); }));
}

extern const foundation::Provider<QString> currentOrganizationIdProvider;

namespace detail {

inline bool watchLocalOnly(foundation::Ref &ref)
{
    return !ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; }));
}

inline QString watchCurrentUserId(foundation::Ref &ref)
{
    return ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.currentUserId.value_or(QString()); }));
}

} // namespace detail

extern const foundation::Provider<OrganizationRepositoryPtr> organizationRepositoryProvider;

extern const foundation::Provider<UserRepositoryPtr> userRepositoryProvider;

extern const foundation::Provider<MemberRepositoryPtr> memberRepositoryProvider;

extern const foundation::Provider<MemberUserRepositoryPtr> memberUserRepositoryProvider;

extern const foundation::Provider<InvitationRepositoryPtr> invitationRepositoryProvider;

extern const foundation::Provider<LabelHierarchyRepositoryPtr> labelHierarchyRepositoryProvider;

extern const foundation::Provider<LabelsRepositoryPtr> labelsRepositoryProvider;

extern const foundation::Provider<ItemsRepositoryPtr> itemsRepositoryProvider;

extern const foundation::Provider<ItemsLabelsRepositoryPtr> itemsLabelsRepositoryProvider;

extern const foundation::Provider<ChangelogRepositoryPtr> changelogRepositoryProvider;

// The item-code generator over the current items repository.
extern const foundation::Provider<ItemIdGenerationRepositoryPtr> itemIdGenerationRepositoryProvider;

} // namespace tovrik

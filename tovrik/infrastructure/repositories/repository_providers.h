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

inline const foundation::Provider<QString> currentOrganizationIdProvider("currentOrganizationIdProvider", &currentOrganizationId);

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

inline const foundation::Provider<OrganizationRepositoryPtr> organizationRepositoryProvider(
    "organizationRepositoryProvider", [](foundation::Ref &ref) -> OrganizationRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<OrganizationRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(loggerProvider));
    });

inline const foundation::Provider<UserRepositoryPtr> userRepositoryProvider(
    "userRepositoryProvider", [](foundation::Ref &ref) -> UserRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<UserRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(loggerProvider));
    });

inline const foundation::Provider<MemberRepositoryPtr> memberRepositoryProvider(
    "memberRepositoryProvider", [](foundation::Ref &ref) -> MemberRepositoryPtr {
        return std::make_shared<MemberRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(loggerProvider));
    });

inline const foundation::Provider<MemberUserRepositoryPtr> memberUserRepositoryProvider(
    "memberUserRepositoryProvider", [](foundation::Ref &ref) -> MemberUserRepositoryPtr {
        return std::make_shared<MemberUserRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(loggerProvider));
    });

inline const foundation::Provider<InvitationRepositoryPtr> invitationRepositoryProvider(
    "invitationRepositoryProvider", [](foundation::Ref &ref) -> InvitationRepositoryPtr {
        return std::make_shared<InvitationRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(loggerProvider));
    });

inline const foundation::Provider<LabelHierarchyRepositoryPtr> labelHierarchyRepositoryProvider(
    "labelHierarchyRepositoryProvider", [](foundation::Ref &ref) -> LabelHierarchyRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<LabelHierarchyRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(currentOrganizationIdProvider),
                                                              detail::watchLocalOnly(ref), ref.watch(loggerProvider));
    });

inline const foundation::Provider<LabelsRepositoryPtr> labelsRepositoryProvider(
    "labelsRepositoryProvider", [](foundation::Ref &ref) -> LabelsRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<LabelsRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(currentOrganizationIdProvider),
                                                      ref.watch(organizationRepositoryProvider), detail::watchLocalOnly(ref),
                                                      ref.watch(loggerProvider));
    });

inline const foundation::Provider<ItemsRepositoryPtr> itemsRepositoryProvider(
    "itemsRepositoryProvider", [](foundation::Ref &ref) -> ItemsRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<ItemsRepositoryImpl>(ref.watch(powerSyncInstanceProvider), ref.watch(currentOrganizationIdProvider),
                                                     ref.watch(organizationRepositoryProvider), ref.watch(labelHierarchyRepositoryProvider),
                                                     detail::watchLocalOnly(ref), ref.watch(loggerProvider), FtsHelpers(),
                                                     detail::watchCurrentUserId(ref));
    });

inline const foundation::Provider<ItemsLabelsRepositoryPtr> itemsLabelsRepositoryProvider(
    "itemsLabelsRepositoryProvider", [](foundation::Ref &ref) -> ItemsLabelsRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<ItemsLabelsRepositoryImpl>(
            ref.watch(powerSyncInstanceProvider), ref.watch(currentOrganizationIdProvider), ref.watch(organizationRepositoryProvider),
            ref.watch(labelHierarchyRepositoryProvider), detail::watchLocalOnly(ref), ref.watch(loggerProvider), FtsHelpers(),
            detail::watchCurrentUserId(ref));
    });

inline const foundation::Provider<ChangelogRepositoryPtr> changelogRepositoryProvider(
    "changelogRepositoryProvider", [](foundation::Ref &ref) -> ChangelogRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        return std::make_shared<ChangelogRepositoryImpl>(ref.watch(appDatabaseProvider), ref.watch(currentOrganizationIdProvider),
                                                         ref.watch(organizationRepositoryProvider), detail::watchLocalOnly(ref),
                                                         ref.watch(loggerProvider));
    });

// The item-code generator over the current items repository.
inline const foundation::Provider<ItemIdGenerationRepositoryPtr> itemIdGenerationRepositoryProvider(
    "itemIdGenerationRepositoryProvider", [](foundation::Ref &ref) -> ItemIdGenerationRepositoryPtr {
        return std::make_shared<ItemIdGenerationServiceRepositoryImpl>(ref.watch(itemsRepositoryProvider), ref.watch(loggerProvider));
    });

} // namespace tovrik

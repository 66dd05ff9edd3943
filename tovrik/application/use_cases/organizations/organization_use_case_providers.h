#pragma once

#include "tovrik/application/use_cases/organizations/organization_api_use_cases.h"
#include "tovrik/application/use_cases/organizations/organization_watch_use_cases.h"
#include "tovrik/application/use_cases/organizations/setup_organization_use_case.h"
#include "tovrik/application/use_cases/use_case_logging.h"
#include "tovrik/infrastructure/auth/auth_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

#include <QPair>

namespace tovrik {

// The organisation use cases of the dependency container: each built when first watched and
// dropped when unwatched. A switch of organisation is a direct call of SwitchOrganization, never
// a cached call provider.

inline const foundation::Provider<std::shared_ptr<const CreateOrganizationApiUseCase>> createOrganizationApiProvider(
    "createOrganizationApiProvider",
    [](foundation::Ref &ref) { return std::make_shared<const CreateOrganizationApiUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const UpdateOrganizationApiUseCase>> updateOrganizationApiProvider(
    "updateOrganizationApiProvider",
    [](foundation::Ref &ref) { return std::make_shared<const UpdateOrganizationApiUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const TransferOwnershipApiUseCase>> transferOwnershipApiProvider(
    "transferOwnershipApiProvider",
    [](foundation::Ref &ref) { return std::make_shared<const TransferOwnershipApiUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const InviteMemberUseCase>> inviteMemberProvider(
    "inviteMemberProvider",
    [](foundation::Ref &ref) { return std::make_shared<const InviteMemberUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const AcceptInvitationUseCase>> acceptInvitationProvider(
    "acceptInvitationProvider",
    [](foundation::Ref &ref) { return std::make_shared<const AcceptInvitationUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const RemoveMemberUseCase>> removeMemberProvider(
    "removeMemberProvider",
    [](foundation::Ref &ref) { return std::make_shared<const RemoveMemberUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const UpdateMemberRoleUseCase>> updateMemberRoleProvider(
    "updateMemberRoleProvider",
    [](foundation::Ref &ref) { return std::make_shared<const UpdateMemberRoleUseCase>(ref.watch(authApiRepositoryProvider)); },
    {.dependencies = {authApiRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const SeedOrganizationLabels>> seedOrganizationLabelsProvider(
    "seedOrganizationLabelsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SeedOrganizationLabels>(ref.watch(labelsRepositoryProvider), newUseCaseLogger(ref)); },
    {.dependencies = {labelsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const SeedOrganizationItems>> seedOrganizationItemsProvider(
    "seedOrganizationItemsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SeedOrganizationItems>(ref.watch(itemsRepositoryProvider), newUseCaseLogger(ref)); },
    {.dependencies = {itemsRepositoryProvider, loggingServiceProvider}});

inline const foundation::Provider<std::shared_ptr<const SetupOrganizationUseCase>> setupOrganizationProvider(
    "setupOrganizationProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const SetupOrganizationUseCase>(ref.watch(createOrganizationApiProvider), ref.watch(seedOrganizationLabelsProvider),
                                                                ref.watch(seedOrganizationItemsProvider), ref.watch(organizationRepositoryProvider),
                                                                ref.watch(delayerProvider));
    },
    {.dependencies = {createOrganizationApiProvider, seedOrganizationLabelsProvider, seedOrganizationItemsProvider,
                      organizationRepositoryProvider, delayerProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchOrganizations>> watchOrganizationsProvider(
    "watchOrganizationsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchOrganizations>(ref.watch(organizationRepositoryProvider)); },
    {.dependencies = {organizationRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchOrganization>> watchOrganizationProvider(
    "watchOrganizationProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchOrganization>(ref.watch(organizationRepositoryProvider)); },
    {.dependencies = {organizationRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const SwitchOrganization>> switchOrganizationProvider(
    "switchOrganizationProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SwitchOrganization>(ref.watch(localSettingsRepositoryProvider)); },
    {.dependencies = {localSettingsRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchOrganizationMembersUseCase>> watchOrganizationMembersProvider(
    "watchOrganizationMembersProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchOrganizationMembersUseCase>(ref.watch(memberRepositoryProvider)); },
    {.dependencies = {memberRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchOrganizationInvitationsUseCase>> watchOrganizationInvitationsProvider(
    "watchOrganizationInvitationsProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchOrganizationInvitationsUseCase>(ref.watch(invitationRepositoryProvider)); },
    {.dependencies = {invitationRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchMemberUsersUseCase>> watchMemberUsersProvider(
    "watchMemberUsersProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchMemberUsersUseCase>(ref.watch(memberUserRepositoryProvider)); },
    {.dependencies = {memberUserRepositoryProvider}});

inline const foundation::Provider<std::shared_ptr<const WatchMemberUserUseCase>> watchMemberUserProvider(
    "watchMemberUserProvider",
    [](foundation::Ref &ref) { return std::make_shared<const WatchMemberUserUseCase>(ref.watch(memberUserRepositoryProvider)); },
    {.dependencies = {memberUserRepositoryProvider}});

// The streams, one provider per key.

inline const foundation::StreamProvider<QList<Organization>> watchOrganizationsCallProvider(
    "watchOrganizationsCallProvider", [](foundation::Ref &ref) { return ref.watch(watchOrganizationsProvider)->call(); },
    {.dependencies = {watchOrganizationsProvider}});

inline const foundation::StreamFamilyProvider<std::optional<Organization>, QString> watchOrganizationCallProvider(
    "watchOrganizationCallProvider",
    [](foundation::Ref &ref, const QString &organizationId) { return ref.watch(watchOrganizationProvider)->call(organizationId); },
    {.dependencies = {watchOrganizationProvider}});

inline const foundation::StreamFamilyProvider<QList<Member>, QString> organizationMembersStreamProvider(
    "organizationMembersStreamProvider",
    [](foundation::Ref &ref, const QString &organizationId) { return ref.watch(watchOrganizationMembersProvider)->call(organizationId); },
    {.dependencies = {watchOrganizationMembersProvider}});

inline const foundation::StreamFamilyProvider<QList<Invitation>, QString> organizationInvitationsStreamProvider(
    "organizationInvitationsStreamProvider",
    [](foundation::Ref &ref, const QString &organizationId) {
        return ref.watch(watchOrganizationInvitationsProvider)->call(organizationId);
    },
    {.dependencies = {watchOrganizationInvitationsProvider}});

inline const foundation::StreamFamilyProvider<QList<MemberUser>, QString> memberUsersStreamProvider(
    "memberUsersStreamProvider",
    [](foundation::Ref &ref, const QString &organizationId) { return ref.watch(watchMemberUsersProvider)->call(organizationId); },
    {.dependencies = {watchMemberUsersProvider}});

// Keyed by (organisation id, user id).
inline const foundation::StreamFamilyProvider<std::optional<MemberUser>, QPair<QString, QString>> memberUserStreamProvider(
    "memberUserStreamProvider",
    [](foundation::Ref &ref, const QPair<QString, QString> &ids) { return ref.watch(watchMemberUserProvider)->call(ids.first, ids.second); },
    {.dependencies = {watchMemberUserProvider}});

} // namespace tovrik

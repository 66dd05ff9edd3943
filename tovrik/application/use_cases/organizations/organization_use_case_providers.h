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

extern const foundation::Provider<std::shared_ptr<const CreateOrganizationApiUseCase>> createOrganizationApiProvider;

extern const foundation::Provider<std::shared_ptr<const UpdateOrganizationApiUseCase>> updateOrganizationApiProvider;

extern const foundation::Provider<std::shared_ptr<const TransferOwnershipApiUseCase>> transferOwnershipApiProvider;

extern const foundation::Provider<std::shared_ptr<const InviteMemberUseCase>> inviteMemberProvider;

extern const foundation::Provider<std::shared_ptr<const AcceptInvitationUseCase>> acceptInvitationProvider;

extern const foundation::Provider<std::shared_ptr<const RemoveMemberUseCase>> removeMemberProvider;

extern const foundation::Provider<std::shared_ptr<const UpdateMemberRoleUseCase>> updateMemberRoleProvider;

extern const foundation::Provider<std::shared_ptr<const SeedOrganizationLabels>> seedOrganizationLabelsProvider;

extern const foundation::Provider<std::shared_ptr<const SeedOrganizationItems>> seedOrganizationItemsProvider;

extern const foundation::Provider<std::shared_ptr<const SetupOrganizationUseCase>> setupOrganizationProvider;

extern const foundation::Provider<std::shared_ptr<const WatchOrganizations>> watchOrganizationsProvider;

extern const foundation::Provider<std::shared_ptr<const WatchOrganization>> watchOrganizationProvider;

extern const foundation::Provider<std::shared_ptr<const SwitchOrganization>> switchOrganizationProvider;

extern const foundation::Provider<std::shared_ptr<const WatchOrganizationMembersUseCase>> watchOrganizationMembersProvider;

extern const foundation::Provider<std::shared_ptr<const WatchOrganizationInvitationsUseCase>> watchOrganizationInvitationsProvider;

extern const foundation::Provider<std::shared_ptr<const WatchMemberUsersUseCase>> watchMemberUsersProvider;

extern const foundation::Provider<std::shared_ptr<const WatchMemberUserUseCase>> watchMemberUserProvider;

// The streams, one provider per key.

extern const foundation::StreamProvider<QList<Organization>> watchOrganizationsCallProvider;

extern const foundation::StreamFamilyProvider<std::optional<Organization>, QString> watchOrganizationCallProvider;

extern const foundation::StreamFamilyProvider<QList<Member>, QString> organizationMembersStreamProvider;

extern const foundation::StreamFamilyProvider<QList<Invitation>, QString> organizationInvitationsStreamProvider;

extern const foundation::StreamFamilyProvider<QList<MemberUser>, QString> memberUsersStreamProvider;

// Keyed by (organisation id, user id).
extern const foundation::StreamFamilyProvider<std::optional<MemberUser>, QPair<QString, QString>> memberUserStreamProvider;

} // namespace tovrik

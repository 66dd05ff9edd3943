/*
 * Declares the providers through which the organisation use cases and their streams are reached.
 * The first group hands out shared pointers to const use case objects, on which callers can use
 * only const methods. The second group yields the watched data itself, keyed where the data
 * belongs to one organisation or user. Everything here is an extern declaration, so including this
 * header builds nothing.
 */
#pragma once

#include "tovrik/domain/entities/invitation.h"
#include "tovrik/domain/entities/member.h"
#include "tovrik/domain/entities/member_user.h"
#include "tovrik/domain/entities/organization.h"

#include "foundation/providers/family.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

// Forward declarations suffice, as a std::shared_ptr may name an incomplete type. Code that calls
// a use case must also include the header that defines it.
class AcceptInvitationUseCase;
class CreateOrganizationApiUseCase;
class InviteMemberUseCase;
class RemoveMemberUseCase;
class SeedOrganizationItems;
class SeedOrganizationLabels;
class SetupOrganizationUseCase;
class SwitchOrganization;
class TransferOwnershipApiUseCase;
class UpdateMemberRoleUseCase;
class UpdateOrganizationApiUseCase;
class WatchMemberUserUseCase;
class WatchMemberUsersUseCase;
class WatchOrganization;
class WatchOrganizationInvitationsUseCase;
class WatchOrganizationMembersUseCase;
class WatchOrganizations;

// The organisation use cases of the dependency container: each built when first watched and
// dropped when unwatched. A switch of organisation is a direct call of SwitchOrganization, never
// a cached call provider.

extern const foundation::Provider<std::shared_ptr<const CreateOrganizationApiUseCase>> createOrganizationApiProvider;

// Watching this provider sends nothing to the backend: its value is the use case, and a change
// needs an explicit call on it. The same goes for the other action providers here.
extern const foundation::Provider<std::shared_ptr<const UpdateOrganizationApiUseCase>> updateOrganizationApiProvider;

extern const foundation::Provider<std::shared_ptr<const TransferOwnershipApiUseCase>> transferOwnershipApiProvider;

extern const foundation::Provider<std::shared_ptr<const InviteMemberUseCase>> inviteMemberProvider;

extern const foundation::Provider<std::shared_ptr<const AcceptInvitationUseCase>> acceptInvitationProvider;

extern const foundation::Provider<std::shared_ptr<const RemoveMemberUseCase>> removeMemberProvider;

extern const foundation::Provider<std::shared_ptr<const UpdateMemberRoleUseCase>> updateMemberRoleProvider;

extern const foundation::Provider<std::shared_ptr<const SeedOrganizationLabels>> seedOrganizationLabelsProvider;

extern const foundation::Provider<std::shared_ptr<const SeedOrganizationItems>> seedOrganizationItemsProvider;

extern const foundation::Provider<std::shared_ptr<const SetupOrganizationUseCase>> setupOrganizationProvider;

// Yields the use case object; the lists of organisations come from watchOrganizationsCallProvider
// further down.
extern const foundation::Provider<std::shared_ptr<const WatchOrganizations>> watchOrganizationsProvider;

extern const foundation::Provider<std::shared_ptr<const WatchOrganization>> watchOrganizationProvider;

// The current organisation changes when call runs on this object, not when the provider is
// watched.
extern const foundation::Provider<std::shared_ptr<const SwitchOrganization>> switchOrganizationProvider;

// This and the next three hand out the objects behind member and invitation data. Each has a
// stream family below for watching the data directly.
extern const foundation::Provider<std::shared_ptr<const WatchOrganizationMembersUseCase>> watchOrganizationMembersProvider;

extern const foundation::Provider<std::shared_ptr<const WatchOrganizationInvitationsUseCase>> watchOrganizationInvitationsProvider;

extern const foundation::Provider<std::shared_ptr<const WatchMemberUsersUseCase>> watchMemberUsersProvider;

extern const foundation::Provider<std::shared_ptr<const WatchMemberUserUseCase>> watchMemberUserProvider;

// The streams, one provider per key.

extern const foundation::StreamProvider<QList<Organization>> watchOrganizationsCallProvider;

// Keyed by organisation id. The value is optional, so a watcher has to handle an id that yields no
// organisation.
extern const foundation::StreamFamilyProvider<std::optional<Organization>, QString> watchOrganizationCallProvider;

// The key is a plain string, as in the next two families, so the compiler cannot tell an
// organisation id from some other id.
extern const foundation::StreamFamilyProvider<QList<Member>, QString> organizationMembersStreamProvider;

// Invitations are a stream of their own: a screen that shows them beside the members watches both
// families with the same key.
extern const foundation::StreamFamilyProvider<QList<Invitation>, QString> organizationInvitationsStreamProvider;

// One key covers the organisation's whole list, while the single-user family below needs a pair,
// because its use case takes two ids.
extern const foundation::StreamFamilyProvider<QList<MemberUser>, QString> memberUsersStreamProvider;

// Keyed by (organisation id, user id).
extern const foundation::StreamFamilyProvider<std::optional<MemberUser>, QPair<QString, QString>> memberUserStreamProvider;

} // namespace tovrik

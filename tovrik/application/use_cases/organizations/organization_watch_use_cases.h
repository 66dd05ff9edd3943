/*
 * Turns ids into streams of organisation data and writes this device's choice of current
 * organisation. Each class wraps one repository and keeps nothing else. Where a stream concerns
 * one organisation, the caller passes the id; the stored current id is not read here. A stream
 * started before a switch therefore stays with the id it was given, and following the switch means
 * starting another.
 */
#pragma once

#include "tovrik/domain/repositories/invitation_repository.h"
#include "tovrik/domain/repositories/member_repository.h"
#include "tovrik/domain/repositories/member_user_repository.h"
#include "tovrik/domain/repositories/organization_repository.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

// Organisations, members and invitations as the local database holds them, and switching the
// current organisation of this device. Each stream is the repository's, unchanged.

namespace tovrik {

class WatchOrganizations {
public:
    explicit WatchOrganizations(OrganizationRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // Takes no id or filter, so the repository alone decides which organisations are listed and in
    // what order.
    foundation::Stream<QList<Organization>> call() const { return m_repository->watchOrganizations(); }

private:
    OrganizationRepositoryPtr m_repository;
};

class WatchOrganization {
public:
    explicit WatchOrganization(OrganizationRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // The optional lets the stream say that there is no organisation for the id without ending in
    // an error.
    foundation::Stream<std::optional<Organization>> call(const QString &organizationId) const
    {
        return m_repository->watchOrganizationById(organizationId);
    }

private:
    OrganizationRepositoryPtr m_repository;
};

// Stores the id as the current organisation; the providers that follow it react to the stored
// value. An id already current writes nothing.
class SwitchOrganization {
public:
    explicit SwitchOrganization(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // The id is not compared with the known organisations here. The write has finished only when
    // the returned future has, so wait for it before relying on the stored value.
    QFuture<void> call(const QString &organizationId) const { return m_repository->setCurrentOrganizationId(organizationId); }

private:
    // The settings repository, not the organisation repository of the two classes above: the
    // choice is kept with the local settings, apart from the organisation data.
    LocalSettingsRepositoryPtr m_repository;
};

class WatchOrganizationMembersUseCase {
public:
    explicit WatchOrganizationMembersUseCase(MemberRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // Yields Member entities. WatchMemberUsersUseCase takes the same id but yields MemberUser
    // entities from a different repository.
    foundation::Stream<QList<Member>> call(const QString &organizationId) const
    {
        return m_repository->watchOrganizationMembers(organizationId);
    }

private:
    MemberRepositoryPtr m_repository;
};

class WatchOrganizationInvitationsUseCase {
public:
    explicit WatchOrganizationInvitationsUseCase(InvitationRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // Nothing is filtered by the state of an invitation here; the list is what the repository
    // emits for this organisation.
    foundation::Stream<QList<Invitation>> call(const QString &organizationId) const
    {
        return m_repository->watchOrganizationInvitations(organizationId);
    }

private:
    InvitationRepositoryPtr m_repository;
};

class WatchMemberUsersUseCase {
public:
    explicit WatchMemberUsersUseCase(MemberUserRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // Emits a list for the whole organisation; for one known user, WatchMemberUserUseCase gives a
    // stream of that entry alone.
    foundation::Stream<QList<MemberUser>> call(const QString &organizationId) const { return m_repository->watchMemberUsers(organizationId); }

private:
    MemberUserRepositoryPtr m_repository;
};

class WatchMemberUserUseCase {
public:
    explicit WatchMemberUserUseCase(MemberUserRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // The organisation id comes first and the user id second, the same order as in the key of
    // memberUserStreamProvider. Both are strings, so a swap would still compile.
    foundation::Stream<std::optional<MemberUser>> call(const QString &organizationId, const QString &userId) const
    {
        return m_repository->watchMemberUser(organizationId, userId);
    }

private:
    MemberUserRepositoryPtr m_repository;
};

} // namespace tovrik

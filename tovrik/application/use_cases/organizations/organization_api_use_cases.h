/*
 * Offers the backend actions on organisations, members and invitations as one small class each. An
 * instance holds nothing but its repository pointer, so calls share no state here and need no
 * order among themselves. Arguments are forwarded without a check, which leaves their validation
 * to the repository and what lies behind it.
 */
#pragma once

#include "tovrik/domain/repositories/auth_api_repository.h"

// The organisation actions that go to the backend: each passes the account repository's task
// through unchanged. The changes come back to the device by synchronisation.

namespace tovrik {

class CreateOrganizationApiUseCase {
public:
    explicit CreateOrganizationApiUseCase(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // The flag comes first here but last in the repository call. Name and slug are both strings,
    // so the compiler would not notice them swapped.
    AuthTask<Organization> call(bool doesVerification, const QString &name, const QString &slug) const
    {
        return m_repository->createOrganization(name, slug, doesVerification);
    }

private:
    AuthApiRepositoryPtr m_repository;
};

// Only the given fields change at the backend.
class UpdateOrganizationApiUseCase {
public:
    explicit UpdateOrganizationApiUseCase(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // Both fields default to nullopt: call(id, std::nullopt, true) passes on the flag alone. An
    // empty name still counts as given and is not the same as an absent one.
    AuthTask<Organization> call(const QString &organizationId, const std::optional<QString> &name = std::nullopt,
                                std::optional<bool> doesVerification = std::nullopt) const
    {
        return m_repository->updateOrganization(organizationId, name, doesVerification);
    }

private:
    AuthApiRepositoryPtr m_repository;
};

class TransferOwnershipApiUseCase {
public:
    explicit TransferOwnershipApiUseCase(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // The member id comes before the organisation id; both are strings, so their order matters at
    // the call site.
    AuthTask<foundation::Unit> call(const QString &newOwnerMemberId, const QString &organizationId) const
    {
        return m_repository->transferOwnership(newOwnerMemberId, organizationId);
    }

private:
    AuthApiRepositoryPtr m_repository;
};

// `role`: the member role's name ("owner", "admin" or "member").
class InviteMemberUseCase {
public:
    explicit InviteMemberUseCase(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // The role travels as text and is not compared with the known names here, unlike in
    // UpdateMemberRoleUseCase, which takes a MemberRole.
    AuthTask<foundation::Unit> call(const QString &email, const QString &organizationId, const QString &role) const
    {
        return m_repository->inviteMember(email, organizationId, role);
    }

private:
    AuthApiRepositoryPtr m_repository;
};

class AcceptInvitationUseCase {
public:
    explicit AcceptInvitationUseCase(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // The invitation id is enough; no organisation id is passed along.
    AuthTask<foundation::Unit> call(const QString &invitationId) const { return m_repository->acceptInvitation(invitationId); }

private:
    AuthApiRepositoryPtr m_repository;
};

class RemoveMemberUseCase {
public:
    explicit RemoveMemberUseCase(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // The first argument may be a member id or an email address. It is passed on as it stands, and
    // nothing here tells the two apart.
    AuthTask<foundation::Unit> call(const QString &memberIdOrEmail, const QString &organizationId) const
    {
        return m_repository->removeMember(memberIdOrEmail, organizationId);
    }

private:
    AuthApiRepositoryPtr m_repository;
};

class UpdateMemberRoleUseCase {
public:
    explicit UpdateMemberRoleUseCase(AuthApiRepositoryPtr repository) : m_repository(std::move(repository)) {}
    // Same argument order as the repository method: member, organisation, role.
    AuthTask<foundation::Unit> call(const QString &memberId, const QString &organizationId, MemberRole role) const
    {
        return m_repository->updateMemberRole(memberId, organizationId, role);
    }

private:
    AuthApiRepositoryPtr m_repository;
};

} // namespace tovrik

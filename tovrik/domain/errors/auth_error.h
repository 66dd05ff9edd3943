#pragma once

#include "tovrik/domain/errors/error_message.h"

#include <QString>

#include <memory>
#include <stdexcept>

namespace tovrik {

class Translations;

// A failure of an account or organisation operation, handed to callers as AuthErrorPtr on the left
// of an Either. The family is closed and callers tell members apart by their class
// (isAuthError<Kind>). Members carry no fields, so two instances of one member are interchangeable,
// except IncompleteOrganizationSetupError, which wraps its cause and the organisation already created.
// errorMessage renders the member's title and description from the text table's `error` group.
class AuthError {
public:
    virtual ~AuthError() = default;

    virtual DynamicErrorMessage errorMessage(const Translations &translations) const = 0;
    // The member's class name, for log lines.
    virtual QString toString() const = 0;
};

using AuthErrorPtr = std::shared_ptr<const AuthError>;

template <typename Kind>
bool isAuthError(const AuthErrorPtr &error)
{
    return dynamic_cast<const Kind *>(error.get()) != nullptr;
}

// An account error raised inside an operation, so that the operation's future fails with it;
// the operation's boundary turns it back into the error.
class AuthErrorException : public std::runtime_error {
public:
    explicit AuthErrorException(AuthErrorPtr error)
        : std::runtime_error(error->toString().toStdString()), m_error(std::move(error))
    {
    }
    const AuthErrorPtr &error() const { return m_error; }

private:
    AuthErrorPtr m_error;
};

// Every member with the key of its texts in the `error` group: first the 71 that the backend's
// error codes choose, then the four the translation of failures produces (a 200 answer without a
// body, anything unexpected, a socket failure, a time-out).
#define TOVRIK_AUTH_ERRORS(X) \
    X(InvalidCredentialsError, authInvalidCredentials) \
    X(EmailAlreadyExistsError, authEmailExists) \
    X(EmailNotVerifiedError, authEmailNotVerified) \
    X(SessionExpiredError, authSessionExpired) \
    X(WeakPasswordError, authWeakPassword) \
    X(PasswordTooLongError, authPasswordTooLong) \
    X(InvalidEmailError, authInvalidEmail) \
    X(InvalidOtpError, authInvalidOtp) \
    X(DisposableEmailError, authDisposableEmail) \
    X(EmailCannotBeUpdatedError, authEmailCannotBeUpdated) \
    X(UserEmailNotFoundError, authUserEmailNotFound) \
    X(FailedToCreateUserError, authFailedToCreateUser) \
    X(FailedToUpdateUserError, authFailedToUpdateUser) \
    X(FailedToGetUserInfoError, authFailedToGetUserInfo) \
    X(FailedToCreateSessionError, authFailedToCreateSession) \
    X(FailedToGetSessionError, authFailedToGetSession) \
    X(AccountNotFoundError, authAccountNotFound) \
    X(CredentialAccountNotFoundError, authCredentialAccountNotFound) \
    X(SocialAccountAlreadyLinkedError, authSocialAccountAlreadyLinked) \
    X(FailedToUnlinkLastAccountError, authFailedToUnlinkLastAccount) \
    X(ProviderNotFoundError, authProviderNotFound) \
    X(IdTokenNotSupportedError, authIdTokenNotSupported) \
    X(AuthOrganizationNotFoundError, authOrganizationNotFound) \
    X(OrganizationAlreadyExistsError, authOrganizationAlreadyExists) \
    X(SlugAlreadyExistsError, authSlugExists) \
    X(NoActiveOrganizationError, authNoActiveOrganization) \
    X(NotOrgMemberError, authNotOrgMember) \
    X(AlreadyMemberError, authAlreadyMember) \
    X(MemberNotFoundError, authMemberNotFound) \
    X(CannotLeaveOwnedOrgError, authCannotLeaveOwnedOrg) \
    X(OrgMembershipLimitReachedError, authOrgMembershipLimitReached) \
    X(CannotDeleteDefaultOrgError, authCannotDeleteDefaultOrg) \
    X(CannotInviteToDefaultOrgError, authCannotInviteToDefaultOrg) \
    X(MaxOrganizationsReachedError, authMaxOrganizationsReached) \
    X(OrgCreatePermissionError, authOrgCreatePermission) \
    X(OrgUpdatePermissionError, authOrgUpdatePermission) \
    X(OrgDeletePermissionError, authOrgDeletePermission) \
    X(OrgAccessPermissionError, authOrgAccessPermission) \
    X(MemberUpdatePermissionError, authMemberUpdatePermission) \
    X(MemberDeletePermissionError, authMemberDeletePermission) \
    X(InvitationNotFoundError, authInvitationNotFound) \
    X(InvitationExpiredError, authInvitationExpired) \
    X(AlreadyInvitedError, authAlreadyInvited) \
    X(NotInvitationRecipientError, authNotInvitationRecipient) \
    X(InvitePermissionError, authInvitePermission) \
    X(InviteRolePermissionError, authInviteRolePermission) \
    X(CancelInvitationPermissionError, authCancelInvitationPermission) \
    X(InviterNoLongerMemberError, authInviterNoLongerMember) \
    X(FailedToRetrieveInvitationError, authFailedToRetrieveInvitation) \
    X(InvitationLimitReachedError, authInvitationLimitReached) \
    X(EmailVerificationRequiredForInvitationError, authEmailVerificationRequiredForInvitation) \
    X(RoleNotFoundError, authRoleNotFound) \
    X(RolePermissionError, authRolePermission) \
    X(TooManyRolesError, authTooManyRoles) \
    X(RoleNameTakenError, authRoleNameTaken) \
    X(CannotDeletePredefinedRoleError, authCannotDeletePredefinedRole) \
    X(InvalidResourceError, authInvalidResource) \
    X(MustBeInOrgForRoleError, authMustBeInOrgForRole) \
    X(TeamNotFoundError, authTeamNotFound) \
    X(TeamAlreadyExistsError, authTeamAlreadyExists) \
    X(NoActiveTeamError, authNoActiveTeam) \
    X(NotTeamMemberError, authNotTeamMember) \
    X(MaxTeamsReachedError, authMaxTeamsReached) \
    X(TeamMemberLimitReachedError, authTeamMemberLimitReached) \
    X(CannotRemoveLastTeamError, authCannotRemoveLastTeam) \
    X(TeamPermissionError, authTeamPermission) \
    X(TeamMemberPermissionError, authTeamMemberPermission) \
    X(TeamAccessPermissionError, authTeamAccessPermission) \
    X(NotOwnerError, orgNotOwner) \
    X(CannotTransferToSelfError, orgCannotTransferToSelf) \
    X(TransferOwnershipFailedError, orgTransferFailed) \
    X(NotAuthenticatedError, authNotAuthenticated) \
    X(AuthUnexpectedError, authUnexpected) \
    X(AuthNetworkError, networkNoConnection) \
    X(AuthTimeoutError, networkTimeout)

#define TOVRIK_DECLARE_AUTH_ERROR(Name, textKey)                                                   \
    class Name final : public AuthError {                                                          \
    public:                                                                                        \
        DynamicErrorMessage errorMessage(const Translations &translations) const override;         \
        QString toString() const override { return QStringLiteral(#Name); }                        \
    };
TOVRIK_AUTH_ERRORS(TOVRIK_DECLARE_AUTH_ERROR)
#undef TOVRIK_DECLARE_AUTH_ERROR

} // namespace tovrik

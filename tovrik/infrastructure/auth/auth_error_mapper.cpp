/*
 * Turns the backend's error code into the matching account error. fromMap reads the code and the
 * message out of a decoded JSON map and hands them to fromCode, which looks the code up in a
 * constant table and falls back on whether a message is present. The table pairs each code with a
 * function that makes the error, so the objects are created on demand. A null result means that
 * neither the code nor a message gave anything to go by, and callers have to handle it.
 */
#include "tovrik/infrastructure/auth/auth_error_mapper.h"

#include <QHash>

#include <functional>

namespace tovrik {

namespace {

// Gives the error kinds one common signature, so that their makers fit into a single table. Kind
// must be constructible without arguments, so the object made here carries neither the code nor
// the message.
template <typename Kind>
AuthErrorPtr make()
{
    return std::make_shared<const Kind>();
}

// Every backend error code and the member it chooses; codes compare exactly.
const QHash<QString, std::function<AuthErrorPtr()>> &codeTable()
{
    // Built on the first call and kept for the rest of the run; the language makes sure that this
    // happens once even when threads race for it. Several codes may share one error:
    // USER_NOT_FOUND and INVALID_PASSWORD both give InvalidCredentialsError. Near names can
    // differ, though: PASSWORD_TOO_SHORT gives WeakPasswordError, PASSWORD_TOO_LONG an error of
    // its own. A code listed twice would still compile, the later entry would win and codeCount
    // would not grow.
    static const QHash<QString, std::function<AuthErrorPtr()>> table{
        {"INVALID_CREDENTIALS", make<InvalidCredentialsError>},
        {"USER_NOT_FOUND", make<InvalidCredentialsError>},
        {"INVALID_PASSWORD", make<InvalidCredentialsError>},
        {"INVALID_EMAIL_OR_PASSWORD", make<InvalidCredentialsError>},
        {"EMAIL_EXISTS", make<EmailAlreadyExistsError>},
        {"USER_ALREADY_EXISTS", make<EmailAlreadyExistsError>},
        {"USER_ALREADY_EXISTS_USE_ANOTHER", make<EmailAlreadyExistsError>},
        {"USER_ALREADY_EXISTS_USE_ANOTHER_EMAIL", make<EmailAlreadyExistsError>},
        {"EMAIL_NOT_VERIFIED", make<EmailNotVerifiedError>},
        {"SESSION_EXPIRED", make<SessionExpiredError>},
        {"INVALID_TOKEN", make<SessionExpiredError>},
        {"WEAK_PASSWORD", make<WeakPasswordError>},
        {"PASSWORD_TOO_SHORT", make<WeakPasswordError>},
        {"PASSWORD_TOO_LONG", make<PasswordTooLongError>},
        {"INVALID_EMAIL", make<InvalidEmailError>},
        {"INVALID_OTP", make<InvalidOtpError>},
        {"DISPOSABLE_EMAIL_NOT_ALLOWED", make<DisposableEmailError>},
        {"EMAIL_CAN_NOT_BE_UPDATED", make<EmailCannotBeUpdatedError>},
        {"USER_EMAIL_NOT_FOUND", make<UserEmailNotFoundError>},
        {"FAILED_TO_CREATE_USER", make<FailedToCreateUserError>},
        {"FAILED_TO_UPDATE_USER", make<FailedToUpdateUserError>},
        {"FAILED_TO_GET_USER_INFO", make<FailedToGetUserInfoError>},
        {"FAILED_TO_CREATE_SESSION", make<FailedToCreateSessionError>},
        {"FAILED_TO_GET_SESSION", make<FailedToGetSessionError>},
        {"ACCOUNT_NOT_FOUND", make<AccountNotFoundError>},
        {"CREDENTIAL_ACCOUNT_NOT_FOUND", make<CredentialAccountNotFoundError>},
        {"SOCIAL_ACCOUNT_ALREADY_LINKED", make<SocialAccountAlreadyLinkedError>},
        {"FAILED_TO_UNLINK_LAST_ACCOUNT", make<FailedToUnlinkLastAccountError>},
        {"PROVIDER_NOT_FOUND", make<ProviderNotFoundError>},
        {"ID_TOKEN_NOT_SUPPORTED", make<IdTokenNotSupportedError>},
        {"ORGANIZATION_NOT_FOUND", make<AuthOrganizationNotFoundError>},
        {"ORGANIZATION_ALREADY_EXISTS", make<OrganizationAlreadyExistsError>},
        {"SLUG_EXISTS", make<SlugAlreadyExistsError>},
        {"ORGANIZATION_SLUG_ALREADY_TAKEN", make<SlugAlreadyExistsError>},
        {"NO_ACTIVE_ORGANIZATION", make<NoActiveOrganizationError>},
        {"USER_IS_NOT_A_MEMBER_OF_THE_ORGANIZATION", make<NotOrgMemberError>},
        {"YOU_ARE_NOT_A_MEMBER_OF_THIS_ORGANIZATION", make<NotOrgMemberError>},
        {"ALREADY_MEMBER", make<AlreadyMemberError>},
        {"USER_IS_ALREADY_A_MEMBER_OF_THIS_ORGANIZATION", make<AlreadyMemberError>},
        {"MEMBER_NOT_FOUND", make<MemberNotFoundError>},
        {"CANNOT_LEAVE_OWNED_ORG", make<CannotLeaveOwnedOrgError>},
        {"YOU_CANNOT_LEAVE_THE_ORGANIZATION_AS_THE_ONLY_OWNER", make<CannotLeaveOwnedOrgError>},
        {"YOU_CANNOT_LEAVE_THE_ORGANIZATION_WITHOUT_AN_OWNER", make<CannotLeaveOwnedOrgError>},
        {"ORGANIZATION_MEMBERSHIP_LIMIT_REACHED", make<OrgMembershipLimitReachedError>},
        {"CANNOT_DELETE_DEFAULT_ORGANIZATION", make<CannotDeleteDefaultOrgError>},
        {"CANNOT_INVITE_TO_DEFAULT_ORGANIZATION", make<CannotInviteToDefaultOrgError>},
        {"YOU_HAVE_REACHED_THE_MAXIMUM_NUMBER_OF_ORGANIZATIONS", make<MaxOrganizationsReachedError>},
        {"YOU_ARE_NOT_ALLOWED_TO_CREATE_A_NEW_ORGANIZATION", make<OrgCreatePermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_UPDATE_THIS_ORGANIZATION", make<OrgUpdatePermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_DELETE_THIS_ORGANIZATION", make<OrgDeletePermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_ACCESS_THIS_ORGANIZATION", make<OrgAccessPermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_UPDATE_THIS_MEMBER", make<MemberUpdatePermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_DELETE_THIS_MEMBER", make<MemberDeletePermissionError>},
        {"INVITATION_NOT_FOUND", make<InvitationNotFoundError>},
        {"INVITATION_EXPIRED", make<InvitationExpiredError>},
        {"USER_IS_ALREADY_INVITED_TO_THIS_ORGANIZATION", make<AlreadyInvitedError>},
        {"YOU_ARE_NOT_THE_RECIPIENT_OF_THE_INVITATION", make<NotInvitationRecipientError>},
        {"YOU_ARE_NOT_ALLOWED_TO_INVITE_USERS_TO_THIS_ORGANIZATION", make<InvitePermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_INVITE_USER_WITH_THIS_ROLE", make<InviteRolePermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_CANCEL_THIS_INVITATION", make<CancelInvitationPermissionError>},
        {"INVITER_IS_NO_LONGER_A_MEMBER_OF_THE_ORGANIZATION", make<InviterNoLongerMemberError>},
        {"FAILED_TO_RETRIEVE_INVITATION", make<FailedToRetrieveInvitationError>},
        {"INVITATION_LIMIT_REACHED", make<InvitationLimitReachedError>},
        {"EMAIL_VERIFICATION_REQUIRED_BEFORE_ACCEPTING_OR_REJECTING_INVITATION", make<EmailVerificationRequiredForInvitationError>},
        {"ROLE_NOT_FOUND", make<RoleNotFoundError>},
        {"YOU_ARE_NOT_ALLOWED_TO_CREATE_A_ROLE", make<RolePermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_UPDATE_A_ROLE", make<RolePermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_DELETE_A_ROLE", make<RolePermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_READ_A_ROLE", make<RolePermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_LIST_A_ROLE", make<RolePermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_GET_A_ROLE", make<RolePermissionError>},
        {"TOO_MANY_ROLES", make<TooManyRolesError>},
        {"ROLE_NAME_IS_ALREADY_TAKEN", make<RoleNameTakenError>},
        {"CANNOT_DELETE_A_PRE_DEFINED_ROLE", make<CannotDeletePredefinedRoleError>},
        {"INVALID_RESOURCE", make<InvalidResourceError>},
        {"YOU_MUST_BE_IN_AN_ORGANIZATION_TO_CREATE_A_ROLE", make<MustBeInOrgForRoleError>},
        {"TEAM_NOT_FOUND", make<TeamNotFoundError>},
        {"TEAM_ALREADY_EXISTS", make<TeamAlreadyExistsError>},
        {"YOU_DO_NOT_HAVE_AN_ACTIVE_TEAM", make<NoActiveTeamError>},
        {"USER_IS_NOT_A_MEMBER_OF_THE_TEAM", make<NotTeamMemberError>},
        {"YOU_HAVE_REACHED_THE_MAXIMUM_NUMBER_OF_TEAMS", make<MaxTeamsReachedError>},
        {"TEAM_MEMBER_LIMIT_REACHED", make<TeamMemberLimitReachedError>},
        {"UNABLE_TO_REMOVE_LAST_TEAM", make<CannotRemoveLastTeamError>},
        {"YOU_ARE_NOT_ALLOWED_TO_CREATE_A_NEW_TEAM", make<TeamPermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_CREATE_TEAMS_IN_THIS_ORGANIZATION", make<TeamPermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_DELETE_TEAMS_IN_THIS_ORGANIZATION", make<TeamPermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_UPDATE_THIS_TEAM", make<TeamPermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_DELETE_THIS_TEAM", make<TeamPermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_CREATE_A_NEW_TEAM_MEMBER", make<TeamMemberPermissionError>},
        {"YOU_ARE_NOT_ALLOWED_TO_REMOVE_A_TEAM_MEMBER", make<TeamMemberPermissionError>},
        {"YOU_CAN_NOT_ACCESS_THE_MEMBERS_OF_THIS_TEAM", make<TeamAccessPermissionError>},
        {"NOT_OWNER", make<NotOwnerError>},
        {"CANNOT_TRANSFER_TO_SELF", make<CannotTransferToSelfError>},
        {"TRANSFER_FAILED", make<TransferOwnershipFailedError>},
    };
    // The table is static, so the reference stays valid after the return and each call gives the
    // same object.
    return table;
}

} // namespace

// Counts the codes, not the kinds of error: ALREADY_MEMBER and
// USER_IS_ALREADY_A_MEMBER_OF_THIS_ORGANIZATION count as two although they make the same error.
// The first call builds the table if no lookup has done so.
qsizetype AuthErrorMapper::codeCount()
{
    return codeTable().size();
}

// The code decides first, and the message matters only when the code is absent or unlisted.
// "NOT_OWNER" gives NotOwnerError with or without a message. "not_owner" differs in case and is
// unlisted: with the message "denied" it gives AuthUnexpectedError, without one a null pointer.
AuthErrorPtr AuthErrorMapper::fromCode(const std::optional<QString> &code, const std::optional<QString> &message)
{
    if (code) {
        // The iterator may be compared with the end taken from a second codeTable() call because
        // both calls refer to the same table.
        const auto found = codeTable().constFind(*code);
        if (found != codeTable().constEnd())
            return (*found)();
    }
    // An empty message counts as none. One that holds just a space is not empty and still leads to
    // AuthUnexpectedError.
    if (!message || message->isEmpty())
        return nullptr;
    return std::make_shared<const AuthUnexpectedError>();
}

// An empty map gives a null pointer, since both values are missing. So does a map whose values are
// null.
AuthErrorPtr AuthErrorMapper::fromMap(const foundation::OrderedJson &map)
{
    // Reads one key as a text. The result separates "nothing there" from a text, even an empty
    // one, which fromCode relies on.
    const auto text = [&map](const char *key) -> std::optional<QString> {
        const auto found = map.find(key);
        // The test against end() has to come first, as the iterator may not be dereferenced when
        // the key is missing.
        if (found == map.end() || found->is_null())
            return std::nullopt;
        // A value of another type is not treated as missing: a `code` of 42 throws, and the
        // message names the key concerned.
        if (!found->is_string())
            throw JsonTypeError(std::string("type error: the error's ") + key + " must be a string");
        // The JSON text is read as UTF-8, so letters beyond ASCII survive the conversion.
        return QString::fromStdString(found->get<std::string>());
    };
    // Both values are read before fromCode runs, so a wrong type in `message` throws even when
    // `code` is listed: "NOT_OWNER" with the message 5 gives no NotOwnerError. When both have a
    // wrong type, C++ does not fix which of the two is reported.
    return fromCode(text("code"), text("message"));
}

} // namespace tovrik

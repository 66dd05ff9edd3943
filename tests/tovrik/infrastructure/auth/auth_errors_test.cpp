/*
 * Pins how a failed auth call becomes one of the app's error kinds and what text the user then
 * sees. A listed backend code picks its kind directly through the mapper; the translator puts the
 * HTTP status, body shapes and caught exceptions around that. The mapper and the texts are tested
 * without a fixture, while the translator needs the account fixture's logger and settings, because
 * it logs its decisions and clears the stored session when the user turns out not to be signed in.
 */
#include "tovrik/infrastructure/auth/auth_error_mapper.h"
#include "tovrik/infrastructure/auth/auth_error_translator.h"

#include "tovrik/core/timeout_exception.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/backend/http/http_client.h"

#include "support/backend/account_fixture.h"

using namespace tovrik;
using namespace testsupport;
using foundation::OrderedJson;

TEST(AuthErrorMapper, EveryBackendCodeChoosesItsMember)
{
    // Several codes may lead to one member, as the four spellings of an existing account do, but
    // each code leads to exactly one. The member is written as the name its toString returns.
    const struct {
        const char *code;
        const char *member;
    } codes[] = {
        {"INVALID_CREDENTIALS", "InvalidCredentialsError"},
        {"USER_NOT_FOUND", "InvalidCredentialsError"},
        {"INVALID_PASSWORD", "InvalidCredentialsError"},
        {"INVALID_EMAIL_OR_PASSWORD", "InvalidCredentialsError"},
        {"EMAIL_EXISTS", "EmailAlreadyExistsError"},
        {"USER_ALREADY_EXISTS", "EmailAlreadyExistsError"},
        {"USER_ALREADY_EXISTS_USE_ANOTHER", "EmailAlreadyExistsError"},
        {"USER_ALREADY_EXISTS_USE_ANOTHER_EMAIL", "EmailAlreadyExistsError"},
        {"EMAIL_NOT_VERIFIED", "EmailNotVerifiedError"},
        {"SESSION_EXPIRED", "SessionExpiredError"},
        {"INVALID_TOKEN", "SessionExpiredError"},
        {"WEAK_PASSWORD", "WeakPasswordError"},
        {"PASSWORD_TOO_SHORT", "WeakPasswordError"},
        {"PASSWORD_TOO_LONG", "PasswordTooLongError"},
        {"INVALID_EMAIL", "InvalidEmailError"},
        {"INVALID_OTP", "InvalidOtpError"},
        {"DISPOSABLE_EMAIL_NOT_ALLOWED", "DisposableEmailError"},
        {"EMAIL_CAN_NOT_BE_UPDATED", "EmailCannotBeUpdatedError"},
        {"USER_EMAIL_NOT_FOUND", "UserEmailNotFoundError"},
        {"FAILED_TO_CREATE_USER", "FailedToCreateUserError"},
        {"FAILED_TO_UPDATE_USER", "FailedToUpdateUserError"},
        {"FAILED_TO_GET_USER_INFO", "FailedToGetUserInfoError"},
        {"FAILED_TO_CREATE_SESSION", "FailedToCreateSessionError"},
        {"FAILED_TO_GET_SESSION", "FailedToGetSessionError"},
        {"ACCOUNT_NOT_FOUND", "AccountNotFoundError"},
        {"CREDENTIAL_ACCOUNT_NOT_FOUND", "CredentialAccountNotFoundError"},
        {"SOCIAL_ACCOUNT_ALREADY_LINKED", "SocialAccountAlreadyLinkedError"},
        {"FAILED_TO_UNLINK_LAST_ACCOUNT", "FailedToUnlinkLastAccountError"},
        {"PROVIDER_NOT_FOUND", "ProviderNotFoundError"},
        {"ID_TOKEN_NOT_SUPPORTED", "IdTokenNotSupportedError"},
        {"ORGANIZATION_NOT_FOUND", "AuthOrganizationNotFoundError"},
        {"ORGANIZATION_ALREADY_EXISTS", "OrganizationAlreadyExistsError"},
        {"SLUG_EXISTS", "SlugAlreadyExistsError"},
        {"ORGANIZATION_SLUG_ALREADY_TAKEN", "SlugAlreadyExistsError"},
        {"NO_ACTIVE_ORGANIZATION", "NoActiveOrganizationError"},
        {"USER_IS_NOT_A_MEMBER_OF_THE_ORGANIZATION", "NotOrgMemberError"},
        {"YOU_ARE_NOT_A_MEMBER_OF_THIS_ORGANIZATION", "NotOrgMemberError"},
        {"ALREADY_MEMBER", "AlreadyMemberError"},
        {"USER_IS_ALREADY_A_MEMBER_OF_THIS_ORGANIZATION", "AlreadyMemberError"},
        {"MEMBER_NOT_FOUND", "MemberNotFoundError"},
        {"CANNOT_LEAVE_OWNED_ORG", "CannotLeaveOwnedOrgError"},
        {"YOU_CANNOT_LEAVE_THE_ORGANIZATION_AS_THE_ONLY_OWNER", "CannotLeaveOwnedOrgError"},
        {"YOU_CANNOT_LEAVE_THE_ORGANIZATION_WITHOUT_AN_OWNER", "CannotLeaveOwnedOrgError"},
        {"ORGANIZATION_MEMBERSHIP_LIMIT_REACHED", "OrgMembershipLimitReachedError"},
        {"CANNOT_DELETE_DEFAULT_ORGANIZATION", "CannotDeleteDefaultOrgError"},
        {"CANNOT_INVITE_TO_DEFAULT_ORGANIZATION", "CannotInviteToDefaultOrgError"},
        {"YOU_HAVE_REACHED_THE_MAXIMUM_NUMBER_OF_ORGANIZATIONS", "MaxOrganizationsReachedError"},
        {"YOU_ARE_NOT_ALLOWED_TO_CREATE_A_NEW_ORGANIZATION", "OrgCreatePermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_UPDATE_THIS_ORGANIZATION", "OrgUpdatePermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_DELETE_THIS_ORGANIZATION", "OrgDeletePermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_ACCESS_THIS_ORGANIZATION", "OrgAccessPermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_UPDATE_THIS_MEMBER", "MemberUpdatePermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_DELETE_THIS_MEMBER", "MemberDeletePermissionError"},
        {"INVITATION_NOT_FOUND", "InvitationNotFoundError"},
        {"INVITATION_EXPIRED", "InvitationExpiredError"},
        {"USER_IS_ALREADY_INVITED_TO_THIS_ORGANIZATION", "AlreadyInvitedError"},
        {"YOU_ARE_NOT_THE_RECIPIENT_OF_THE_INVITATION", "NotInvitationRecipientError"},
        {"YOU_ARE_NOT_ALLOWED_TO_INVITE_USERS_TO_THIS_ORGANIZATION", "InvitePermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_INVITE_USER_WITH_THIS_ROLE", "InviteRolePermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_CANCEL_THIS_INVITATION", "CancelInvitationPermissionError"},
        {"INVITER_IS_NO_LONGER_A_MEMBER_OF_THE_ORGANIZATION", "InviterNoLongerMemberError"},
        {"FAILED_TO_RETRIEVE_INVITATION", "FailedToRetrieveInvitationError"},
        {"INVITATION_LIMIT_REACHED", "InvitationLimitReachedError"},
        {"EMAIL_VERIFICATION_REQUIRED_BEFORE_ACCEPTING_OR_REJECTING_INVITATION", "EmailVerificationRequiredForInvitationError"},
        {"ROLE_NOT_FOUND", "RoleNotFoundError"},
        {"YOU_ARE_NOT_ALLOWED_TO_CREATE_A_ROLE", "RolePermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_UPDATE_A_ROLE", "RolePermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_DELETE_A_ROLE", "RolePermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_READ_A_ROLE", "RolePermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_LIST_A_ROLE", "RolePermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_GET_A_ROLE", "RolePermissionError"},
        {"TOO_MANY_ROLES", "TooManyRolesError"},
        {"ROLE_NAME_IS_ALREADY_TAKEN", "RoleNameTakenError"},
        {"CANNOT_DELETE_A_PRE_DEFINED_ROLE", "CannotDeletePredefinedRoleError"},
        {"INVALID_RESOURCE", "InvalidResourceError"},
        {"YOU_MUST_BE_IN_AN_ORGANIZATION_TO_CREATE_A_ROLE", "MustBeInOrgForRoleError"},
        {"TEAM_NOT_FOUND", "TeamNotFoundError"},
        {"TEAM_ALREADY_EXISTS", "TeamAlreadyExistsError"},
        {"YOU_DO_NOT_HAVE_AN_ACTIVE_TEAM", "NoActiveTeamError"},
        {"USER_IS_NOT_A_MEMBER_OF_THE_TEAM", "NotTeamMemberError"},
        {"YOU_HAVE_REACHED_THE_MAXIMUM_NUMBER_OF_TEAMS", "MaxTeamsReachedError"},
        {"TEAM_MEMBER_LIMIT_REACHED", "TeamMemberLimitReachedError"},
        {"UNABLE_TO_REMOVE_LAST_TEAM", "CannotRemoveLastTeamError"},
        {"YOU_ARE_NOT_ALLOWED_TO_CREATE_A_NEW_TEAM", "TeamPermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_CREATE_TEAMS_IN_THIS_ORGANIZATION", "TeamPermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_DELETE_TEAMS_IN_THIS_ORGANIZATION", "TeamPermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_UPDATE_THIS_TEAM", "TeamPermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_DELETE_THIS_TEAM", "TeamPermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_CREATE_A_NEW_TEAM_MEMBER", "TeamMemberPermissionError"},
        {"YOU_ARE_NOT_ALLOWED_TO_REMOVE_A_TEAM_MEMBER", "TeamMemberPermissionError"},
        {"YOU_CAN_NOT_ACCESS_THE_MEMBERS_OF_THIS_TEAM", "TeamAccessPermissionError"},
        {"NOT_OWNER", "NotOwnerError"},
        {"CANNOT_TRANSFER_TO_SELF", "CannotTransferToSelfError"},
        {"TRANSFER_FAILED", "TransferOwnershipFailedError"},    };
    // The two counts tie this list to the mapper's own table. A code added to the mapper alone
    // breaks the second check, so it cannot slip in untested; add its row here and raise both
    // numbers.
    EXPECT_EQ(std::size(codes), 94u);
    EXPECT_EQ(AuthErrorMapper::codeCount(), 94);
    for (const auto &c : codes) {
        // No message is passed, so a listed code has to be enough by itself. An unknown one would
        // return null, which the assertion catches before the pointer is used.
        const AuthErrorPtr error = AuthErrorMapper::fromCode(QString::fromLatin1(c.code), std::nullopt);
        ASSERT_TRUE(error) << c.code;
        EXPECT_EQ(error->toString(), QString::fromLatin1(c.member)) << c.code;
    }
}

TEST(AuthErrorMapper, UnlistedCodesNeedAMessageAndLetterCaseCounts)
{
    // Codes are matched with their letter case, so the lower-case form counts as unlisted. With no
    // message either, the mapper returns null, which lets its caller fall back on something else,
    // such as the status.
    EXPECT_FALSE(AuthErrorMapper::fromCode(QStringLiteral("invalid_credentials"), std::nullopt));
    EXPECT_FALSE(AuthErrorMapper::fromCode(std::nullopt, QString()));
    // The same unlisted code with a message is no longer null but the general unexpected error. A
    // message without a code, as in the next check, ends the same way.
    EXPECT_TRUE(isAuthError<AuthUnexpectedError>(AuthErrorMapper::fromCode(QStringLiteral("invalid_credentials"), QStringLiteral("x"))));
    EXPECT_TRUE(isAuthError<AuthUnexpectedError>(AuthErrorMapper::fromMap(OrderedJson{{"message", "Something broke"}})));
    // A code of the wrong JSON type is thrown, not skipped, so whoever passes a map from outside
    // has to catch it.
    EXPECT_THROW(AuthErrorMapper::fromMap(OrderedJson{{"code", 7}}), JsonTypeError);
}

TEST(AuthErrors, EachMemberRendersItsOwnTextsInBothLanguages)
{
    // Both languages are built up front, since the same error object is rendered in each and holds
    // no text of its own language.
    const TranslationsPtr en = await(AppLocale(AppLocale::en).build());
    const TranslationsPtr cs = await(AppLocale(AppLocale::cs).build());
    // A few errors have their exact English wording pinned; the macro further down covers the rest
    // more loosely.
    const struct {
        AuthErrorPtr error;
        const char *title;
        const char *description;
    } samples[] = {
        {std::make_shared<InvalidCredentialsError>(), "Invalid Credentials", "Email or password is incorrect"},
        {std::make_shared<InvalidOtpError>(), "Invalid Code", "The code is wrong or has expired. Check it or ask for a new one."},
        {std::make_shared<NotAuthenticatedError>(), "Not Signed In", "You must sign in for this action"},
        {std::make_shared<AuthNetworkError>(), "No Connection", "Check your internet connection and try again"},
        {std::make_shared<AuthTimeoutError>(), "Timeout Expired", "Request took too long"},
        {std::make_shared<TransferOwnershipFailedError>(), "Transfer Failed",
         "Failed to transfer organization ownership. Please try again."},
    };
    for (const auto &s : samples) {
        const DynamicErrorMessage message = s.error->errorMessage(*en);
        EXPECT_EQ(message.title(), QString::fromUtf8(s.title));
        EXPECT_EQ(message.description(), QString::fromUtf8(s.description));
        // A Czech title equal to the English one would mean a translation that was left out or
        // fell back.
        EXPECT_NE(s.error->errorMessage(*cs).title(), message.title());
    }
// Expanded once for each entry of the TOVRIK_AUTH_ERRORS list, so a new error is covered as soon
// as it is listed. Name() builds it without arguments, so each listed error must be
// default-constructible. #Name puts the class name into the failure message, as all expansions
// share one source line.
#define TOVRIK_CHECK_TEXTS(Name, textKey)                                                           \
    EXPECT_FALSE(Name().errorMessage(*en).title().isEmpty()) << #Name;                              \
    EXPECT_FALSE(Name().errorMessage(*cs).description().isEmpty()) << #Name;
    TOVRIK_AUTH_ERRORS(TOVRIK_CHECK_TEXTS)
#undef TOVRIK_CHECK_TEXTS
}

namespace {

// Feeds the translator hand-made error sources, so statuses and bodies can be combined freely
// without a server.
class ParseApiError : public AccountFixture {
protected:
    // The log history is cleared first, so a check after parse sees only the lines of that one
    // call. Without this, a warning from an earlier table row would fail the later ones.
    AuthErrorPtr parse(int status, ApiErrorSource::ErrorValue error, ApiErrorSource::BodyValue body = {})
    {
        logger->clearHistory();
        return AuthErrorTranslator(logger, settings).parseApiError({status, std::move(error), std::move(body)});
    }
    // Gives the error as JSON text. The same content passed as an OrderedJson takes the map path,
    // and the two differ when a code has the wrong type.
    static QString json(const OrderedJson &value) { return foundation::toCompactString(value); }
};

TEST_F(ParseApiError, ListedCodesWinOverTheStatusWhichDecidesOtherwise)
{
    // The rows follow one order of decisions. A listed code wins whatever the status:
    // INVALID_PASSWORD on 401 is wrong credentials. An unlisted code with a message is unexpected:
    // NOPE with "m" on 401. An unlisted code without one leaves it to the status: NOPE alone on
    // 401 is an expired session. With no error and no body, 200 means not signed in and 204 is
    // unexpected.
    const struct {
        const char *name;
        int status;
        ApiErrorSource::ErrorValue error;
        // Used when error itself is empty: the code is then read from the body, as the
        // MEMBER_NOT_FOUND row shows with a text body.
        ApiErrorSource::BodyValue body;
        const char *member;
    } cases[] = {
        {"credentials code on 401", 401, json({{"code", "INVALID_PASSWORD"}}), {}, "InvalidCredentialsError"},
        {"code in a map", 400, OrderedJson{{"code", "EMAIL_EXISTS"}}, {}, "EmailAlreadyExistsError"},
        {"EMAIL_NOT_VERIFIED text on 500", 500, json({{"code", "EMAIL_NOT_VERIFIED"}}), {}, "EmailNotVerifiedError"},
        {"PASSWORD_TOO_SHORT", 400, json({{"code", "PASSWORD_TOO_SHORT"}}), {}, "WeakPasswordError"},
        {"PASSWORD_TOO_LONG", 400, json({{"code", "PASSWORD_TOO_LONG"}}), {}, "PasswordTooLongError"},
        {"lower-case code without message on 401", 401, json({{"code", "invalid_password"}}), {}, "SessionExpiredError"},
        {"unlisted code without message on 401", 401, json({{"code", "NOPE"}}), {}, "SessionExpiredError"},
        {"unlisted code with message on 401", 401, json({{"code", "NOPE"}, {"message", "m"}}), {}, "AuthUnexpectedError"},
        {"plain text on 400", 400, QStringLiteral("Bad things happened"), {}, "AuthUnexpectedError"},
        {"code of a text body", 400, {}, QStringLiteral(R"({"code":"MEMBER_NOT_FOUND"})"), "MemberNotFoundError"},
        {"200 without body", 200, {}, {}, "NotAuthenticatedError"},
        {"204 without body", 204, {}, {}, "AuthUnexpectedError"},
        {"a numeric code as JSON text is skipped", 401, json({{"code", 5}}), {}, "SessionExpiredError"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(parse(c.status, c.error, c.body)->toString(), QString::fromLatin1(c.member)) << c.name;
        // The fallback warning belongs to status 403 alone, and no row here has that status. The
        // debug line that starts with "status=" does not match this prefix.
        EXPECT_TRUE(linesStartingWith(QStringLiteral("_parseApiError: 403")).isEmpty()) << c.name;
    }
}

TEST_F(ParseApiError, A403WithoutCodeWarnsWithTheRawTextAndAMistypedMapIsCaught)
{
    // JSON text on a 403 that yields no code: the result is the general error, and the raw text is
    // logged so that the cause can still be found.
    EXPECT_TRUE(isAuthError<AuthUnexpectedError>(parse(403, QStringLiteral(R"({"message":""})"))));
    // Exactly three lines in this order: the types received, the error text, then the warning. The
    // type names are fixed words, String and Null, not the C++ ones.
    EXPECT_EQ(linesStartingWith(QStringLiteral("_parseApiError")),
              QStringList({"debug: _parseApiError: status=403, errorType=String, bodyType=Null",
                           "debug: _parseApiError: error={\"message\":\"\"}",
                           "warning: _parseApiError: 403 fallback, no error code found. Raw: {\"message\":\"\"}"}));

    // The same numeric code that is skipped as JSON text, giving an expired session on 401, makes
    // the map path throw. parseApiError catches that, logs it and returns the unexpected error, so
    // the exception does not reach its caller.
    EXPECT_TRUE(isAuthError<AuthUnexpectedError>(parse(401, OrderedJson{{"code", 5}})));
    EXPECT_TRUE(lines().contains("error: _parseApiError exception"));
}

TEST_F(ParseApiError, CaughtFailuresMapByKindAndNotSignedInClearsTheStoredSession)
{
    // A session has to be stored beforehand, or the wait at the end would succeed without anything
    // having been cleared.
    await(settings->setSession(tovrik::Session{.id = "s", .expiresAt = {}, .token = {}, .userId = "u", .activeOrganizationId = {},
                                               .ipAddress = {}, .userAgent = {}, .createdAt = {}, .updatedAt = {}}));
    const AuthErrorTranslator translator(logger, settings);
    // Takes its argument by its own type, so the exception pointer holds the concrete exception. A
    // parameter of a base type would slice it, and mapError could not tell the kinds apart.
    const auto caught = [](auto exception) { return std::make_exception_ptr(exception); };
    // Kinds are told apart by exception type: a socket failure is a network error, a timeout is a
    // timeout error, and any other standard exception is unexpected.
    EXPECT_TRUE(isAuthError<AuthNetworkError>(translator.mapError(caught(SocketException("refused")))));
    EXPECT_TRUE(isAuthError<AuthTimeoutError>(translator.mapError(caught(TimeoutException("late", std::chrono::seconds(10))))));
    EXPECT_TRUE(isAuthError<AuthUnexpectedError>(translator.mapError(caught(std::runtime_error("other")))));
    // An AuthErrorException already carries a finished error, which comes out with its kind kept
    // rather than as an unexpected one.
    EXPECT_TRUE(isAuthError<EmailNotVerifiedError>(
        translator.mapError(caught(AuthErrorException(std::make_shared<EmailNotVerifiedError>())))));
    // Four failures have been mapped by now and the session is still there, so a lost connection
    // or a timeout does not sign the user out.
    EXPECT_TRUE(storedSettings().session.has_value());

    // Only this kind has a side effect: mapError returns the error and also starts removing the
    // stored session, even though the translator is const.
    EXPECT_TRUE(isAuthError<NotAuthenticatedError>(
        translator.mapError(caught(AuthErrorException(std::make_shared<NotAuthenticatedError>())))));
    // The removal finishes after mapError has returned, so events have to be processed until the
    // settings show it.
    EXPECT_TRUE(processEventsUntil([&] { return !settingsService->getSettings().session.has_value(); }));
}

} // namespace

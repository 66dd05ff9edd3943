/*
 * Runs the account operations against the REST client and gives each outcome as an AuthTask
 * holding either a value or an account error. An operation logs its call, then sends its request
 * inside guarded, where a thrown failure becomes a translated account error. Operations judged by
 * their status go through statusOperation; those that need the answer's record read it through
 * decodedBody. signIn and signUp store the user's fields in the local settings first, then run the
 * getSession steps and return their result. The lambdas hold the shared Context and not the
 * repository, so a running operation does not need the repository object to stay alive.
 */
#include "tovrik/infrastructure/auth/auth_api_repository_impl.h"

#include "tovrik/core/future_steps.h"
#include "tovrik/infrastructure/auth/transfer_record_mappers.h"

#include "foundation/stream.h"

#include <functional>

namespace tovrik {

using foundation::Either;
using foundation::Unit;
using foundation::unit;

// What an operation needs while it runs, held by shared pointer and captured by the continuations.
// The type is a private member of the class, so the free helpers below cannot name it and take it
// as the template parameter Ctx instead.
struct AuthApiRepositoryImpl::Context {
    OpenapiPtr openapi;
    LocalSettingsRepositoryPtr settings;
    foundation::LoggerPtr logger;
    AuthErrorTranslator translator;

    // The prefix is added here, so callers pass the text that follows the dot: "signOut()" is
    // logged as "AuthApiRepository.signOut()".
    void info(const QString &line) const { logger->info(QStringLiteral("AuthApiRepository.") + line); }
};

namespace {

// One operation's run: whatever `body` throws, at once or through its future, is logged as
// "AuthApiRepository.<operation> FAILED" and translated into the outcome's account error.
template <typename T, typename Ctx, typename Body>
AuthTask<T> guarded(std::shared_ptr<Ctx> ctx, const QString &operation, Body body)
{
    // The handler captures ctx by value because it may run long after the calling method has
    // returned, and it still needs the logger and the translator then.
    return foundation::tryCatch<AuthErrorPtr, T>(body, [ctx, operation](const std::exception_ptr &error) {
        ctx->logger->error(QStringLiteral("AuthApiRepository.") + operation + QStringLiteral(" FAILED"), foundation::LogError(error));
        return ctx->translator.mapError(error);
    });
}

// Raises the account error of an unsuccessful answer.
template <typename Ctx, typename T>
void requireSuccess(const Ctx &ctx, const Response<T> &response)
{
    // Looks at the status alone; an answer without a body passes. Operations that read the record
    // use decodedBody, which refuses that case too.
    if (!response.isSuccessful())
        throw AuthErrorException(ctx.translator.parseApiError(ApiErrorSource::of(response)));
}

// The decoded answer record, or the account error of an answer without one.
template <typename Ctx, typename T>
const T &decodedBody(const Ctx &ctx, const Response<T> &response)
{
    // A successful status without a body is raised as well. The ApiErrorSource then carries that
    // successful status and an empty body value, so the translator can meet a status that is not
    // an error status.
    if (!response.isSuccessful() || !response.body)
        throw AuthErrorException(ctx.translator.parseApiError(ApiErrorSource::of(response)));
    // The reference points into `response`, so it is good only while the answer lives. Callers map
    // what they need into values of their own before their continuation returns.
    return *response.body;
}

// An operation whose success is a 2xx status that `check` (given the answer) does not refuse.
template <typename Ctx, typename Send, typename Check>
AuthTask<Unit> statusOperation(std::shared_ptr<Ctx> ctx, const QString &operation, Send send, Check check)
{
    using Answer = std::remove_cvref_t<decltype(send().result())>;
    // `send` is called inside the guarded body, so an exception thrown while the request is being
    // started becomes an account error too, just like one that arrives through the future.
    return guarded<Unit>(ctx, operation, [ctx, operation, send, check] {
        // The order matters: status first, then `check`, then the SUCCESS line. A refusal by
        // either throws, which skips the SUCCESS line and leaves guarded to log FAILED. If the
        // future from `send` fails, this continuation is not run at all.
        return send().then(QtFuture::Launch::Sync, [ctx, operation, check](const Answer &response) {
            requireSuccess(*ctx, response);
            check(response);
            ctx->info(operation + QStringLiteral(": SUCCESS"));
            return unit;
        });
    });
}

// The form for operations where the status alone decides: it passes a check that accepts whatever
// answer it is given.
template <typename Ctx, typename Send>
AuthTask<Unit> statusOperation(std::shared_ptr<Ctx> ctx, const QString &operation, Send send)
{
    return statusOperation(std::move(ctx), operation, std::move(send), [](const auto &) {});
}

// The first stage of signing in or up: the user's fields stored by `writes`, in their order,
// then "<operation>: SUCCESS for <user id>".
template <typename Ctx>
QFuture<Unit> storeUser(std::shared_ptr<Ctx> ctx, const QString &operation, const User &user, QList<FutureStep> writes)
{
    // The continuation hangs on the whole sequence, so the SUCCESS line comes after the last
    // write. `user` is captured by value because the answer it was mapped from may be gone by
    // then.
    return inSequence(std::move(writes)).then(QtFuture::Launch::Sync, [ctx, operation, user] {
        ctx->info(operation + QStringLiteral(": SUCCESS for ") + user.id);
        return unit;
    });
}

// For log lines: an absent value shows as "null", while a present but empty text shows as nothing,
// so the two can be told apart.
QString textOrNull(const std::optional<QString> &value)
{
    return value.value_or(QStringLiteral("null"));
}

// A free function on the context rather than a method, so that signIn and signUp can start it from
// a continuation without holding `this`.
template <typename Ctx>
AuthTask<AuthResult> getSessionOf(std::shared_ptr<Ctx> ctx)
{
    ctx->info(QStringLiteral("getSession()"));
    return guarded<AuthResult>(ctx, QStringLiteral("getSession"), [ctx] {
        // The continuation returns a future of its own, which makes a future within a future.
        // unwrap() joins the two, so guarded sees the final result and also a failure raised
        // during the settings writes.
        return ctx->openapi->authGetSessionGet()
            .then(QtFuture::Launch::Sync,
                  [ctx](const Response<AuthGetSessionGet_Response> &response) {
                      // Throws before a setting is touched, so a refused or bodiless answer leaves
                      // the stored identity and session as they were.
                      const AuthGetSessionGet_Response &answer = decodedBody(*ctx, response);
                      const User user = TransferRecordMappers::mapUser(answer.user);
                      const Session session = TransferRecordMappers::mapSession(answer.session);
                      const LocalSettingsRepositoryPtr settings = ctx->settings;
                      // The stored copy never holds the token; it lives only in the result.
                      const Session stored = session.copyWith({.token = QString()});
                      // The steps capture values, not the answer, since they run after this
                      // continuation may have returned. An absent e-mail is stored as an empty
                      // text, whereas the organization id is handed on as an optional.
                      return inSequence({
                                            [settings, stored] { return settings->setSession(stored); },
                                            [settings, user] { return settings->setCurrentUserId(user.id); },
                                            [settings, user] { return settings->setCurrentUserEmail(user.email.value_or(QString())); },
                                            [settings, user] { return settings->setCurrentUserName(user.name); },
                                            [settings, session] {
                                                return settings->setCurrentOrganizationIdWhenNotSet(session.activeOrganizationId);
                                            },
                                        })
                          .then(QtFuture::Launch::Sync, [ctx, user, session] {
                              // Both values go into one arg() call, which fills the places in a
                              // single pass, so a "%2" inside an id is not replaced again. User u1
                              // without an active organization gives "getSession: SUCCESS (userId:
                              // u1, orgId: null)".
                              ctx->info(QStringLiteral("getSession: SUCCESS (userId: %1, orgId: %2)")
                                            .arg(user.id, textOrNull(session.activeOrganizationId)));
                              // Built from the full `session`, because the token in the stored
                              // copy is empty.
                              return AuthResult{user, session, session.token, std::nullopt};
                          });
                  })
            .unwrap();
    });
}

} // namespace

// The settings and the logger are used twice, in the Context and in its translator, and are
// therefore copied. Moving them into the first two places would hand emptied pointers to the
// translator, as the braces are evaluated from left to right. `openapi` is used once and can be
// moved.
AuthApiRepositoryImpl::AuthApiRepositoryImpl(OpenapiPtr openapi, LocalSettingsRepositoryPtr localSettingsRepository,
                                             foundation::LoggerPtr logger)
    : m_context(std::make_shared<const Context>(
          Context{std::move(openapi), localSettingsRepository, logger, AuthErrorTranslator(logger, localSettingsRepository)}))
{
}

AuthTask<AuthResult> AuthApiRepositoryImpl::getSession()
{
    return getSessionOf(m_context);
}

// Works in two stages: the password request with the storing of the user, then getSession. The
// AuthResult returned comes from the second stage; the sign-in answer supplies just the stored
// user fields.
AuthTask<AuthResult> AuthApiRepositoryImpl::signIn(const QString &email, const QString &password)
{
    const auto ctx = m_context;
    // The password is kept out of the line; the e-mail is enough to follow the call.
    ctx->info(QStringLiteral("signIn(email: %1)").arg(email));
    const AuthTask<Unit> signedIn = guarded<Unit>(ctx, QStringLiteral("signIn"), [ctx, email, password] {
        // The request fields are filled by position and both are texts, so swapping them would
        // still compile.
        return ctx->openapi->authSignInEmailPost({email, password})
            .then(QtFuture::Launch::Sync,
                  [ctx](const Response<AuthSignInEmailPost_Response> &response) {
                      // A failed sign-in throws here, before storeUser begins, so it writes no
                      // user fields.
                      const User user = TransferRecordMappers::mapUser(decodedBody(*ctx, response).user);
                      const LocalSettingsRepositoryPtr settings = ctx->settings;
                      return storeUser(ctx, QStringLiteral("signIn"), user,
                                       {
                                           [settings, user] { return settings->setCurrentUserEmail(user.email.value_or(QString())); },
                                           [settings, user] { return settings->setCurrentUserId(user.id); },
                                           [settings, user] { return settings->setCurrentUserName(user.name); },
                                       });
                  })
            .unwrap();
    });
    // getSession starts only when the first stage succeeded; otherwise its account error is passed
    // on. The log can therefore show "signIn: SUCCESS for ..." followed by "getSession FAILED",
    // and the caller then gets the error of getSession although the user fields have been written.
    return foundation::bindRight(signedIn, [ctx](Unit) { return getSessionOf(ctx); });
}

// Follows the same two stages as signIn, with a mapping of its own for the user in the sign-up
// answer.
AuthTask<AuthResult> AuthApiRepositoryImpl::signUp(const QString &email, const QString &name, const QString &password)
{
    const auto ctx = m_context;
    ctx->info(QStringLiteral("signUp(email: %1)").arg(email));
    const AuthTask<Unit> signedUp = guarded<Unit>(ctx, QStringLiteral("signUp"), [ctx, email, name, password] {
        // The request takes the name first, whereas this method takes the e-mail first. All three
        // are texts, so the compiler would not notice a wrong order.
        return ctx->openapi->authSignUpEmailPost({name, email, password})
            .then(QtFuture::Launch::Sync,
                  [ctx](const Response<AuthSignUpEmailPost_Response> &response) {
                      const User user = TransferRecordMappers::mapSignUpUser(decodedBody(*ctx, response).user);
                      const LocalSettingsRepositoryPtr settings = ctx->settings;
                      return storeUser(ctx, QStringLiteral("signUp"), user,
                                       {
                                           [settings, user] { return settings->setCurrentUserId(user.id); },
                                           [settings, user] { return settings->setCurrentUserEmail(user.email.value_or(QString())); },
                                           [settings, user] { return settings->setCurrentUserName(user.name); },
                                       });
                  })
            .unwrap();
    });
    // As in signIn, the result is that of getSession, and a failed first stage means it is not
    // started.
    return foundation::bindRight(signedUp, [ctx](Unit) { return getSessionOf(ctx); });
}

// Needs an answer of some kind. If the request ends in an exception instead, the settings step is
// skipped, the stored session stays and the caller gets the account error.
AuthTask<Unit> AuthApiRepositoryImpl::signOut()
{
    const auto ctx = m_context;
    ctx->info(QStringLiteral("signOut()"));
    return guarded<Unit>(ctx, QStringLiteral("signOut"), [ctx] {
        // Any answer counts: the stored session goes whatever the status.
        return ctx->openapi->authSignOutPost()
            .then(QtFuture::Launch::Sync, [ctx](const Response<AuthSignOutPost_Response> &) { return ctx->settings->setSession(std::nullopt); })
            .unwrap()
            .then(QtFuture::Launch::Sync, [ctx] {
                // Comes after unwrap(), so it is logged once the settings write has finished and
                // not merely been started.
                ctx->info(QStringLiteral("signOut: SUCCESS"));
                return unit;
            });
    });
}

// `type` goes to the backend as given; its value is not checked here, so an unknown one shows up
// as an unsuccessful answer at the earliest.
AuthTask<Unit> AuthApiRepositoryImpl::sendVerificationOtp(const QString &email, const QString &type)
{
    const auto ctx = m_context;
    ctx->info(QStringLiteral("sendVerificationOtp(email: %1, type: %2)").arg(email, type));
    return statusOperation(ctx, QStringLiteral("sendVerificationOtp"),
                           [ctx, email, type] { return ctx->openapi->authEmailOtpSendVerificationOtpPost({email, type}); });
}

// Success needs a 2xx status and no body that denies it. An answer without a body passes the
// check, unlike in the operations that use decodedBody.
AuthTask<Unit> AuthApiRepositoryImpl::verifyEmailOtp(const QString &email, const QString &otp)
{
    const auto ctx = m_context;
    // The code itself is left out of the log line.
    ctx->info(QStringLiteral("verifyEmailOtp(email: %1)").arg(email));
    return statusOperation(
        ctx, QStringLiteral("verifyEmailOtp"), [ctx, email, otp] { return ctx->openapi->authEmailOtpVerifyEmailPost({email, otp}); },
        [](const Response<AuthEmailOtpVerifyEmailPost_Response> &response) {
            // A 2xx answer that says the code was not accepted is no success.
            if (response.body && !response.body->status)
                throw AuthErrorException(std::make_shared<const AuthUnexpectedError>());
        });
}

// Success means that the backend answered with a 2xx status; the content of the answer is not
// looked at.
AuthTask<Unit> AuthApiRepositoryImpl::requestPasswordResetOtp(const QString &email)
{
    const auto ctx = m_context;
    ctx->info(QStringLiteral("requestPasswordResetOtp(%1)").arg(email));
    return statusOperation(ctx, QStringLiteral("requestPasswordResetOtp"),
                           [ctx, email] { return ctx->openapi->authForgetPasswordEmailOtpPost({email}); });
}

AuthTask<Unit> AuthApiRepositoryImpl::resetPasswordWithOtp(const QString &email, const QString &newPassword, const QString &otp)
{
    const auto ctx = m_context;
    ctx->info(QStringLiteral("resetPasswordWithOtp(email: %1)").arg(email));
    return statusOperation(ctx, QStringLiteral("resetPasswordWithOtp"), [ctx, email, newPassword, otp] {
        // The code comes before the new password here, the reverse of this method's parameters.
        // Both are texts, so the order has to be kept by hand.
        return ctx->openapi->authEmailOtpResetPasswordPost({email, otp, newPassword});
    });
}

// Uses guarded directly because the caller needs the created record: a 2xx answer without one is
// an error here. No setting is changed.
AuthTask<Organization> AuthApiRepositoryImpl::createOrganization(const QString &name, const QString &slug, bool doesVerification)
{
    const auto ctx = m_context;
    ctx->info(QStringLiteral("createOrganization(name: %1, slug: %2)").arg(name, slug));
    return guarded<Organization>(ctx, QStringLiteral("createOrganization"), [ctx, name, slug, doesVerification] {
        // No unwrap() is needed, since the continuation returns a plain value and not a future.
        return ctx->openapi->authOrganizationCreatePost({name, slug, doesVerification})
            .then(QtFuture::Launch::Sync, [ctx](const Response<OrganizationDto> &response) {
                const Organization organization = TransferRecordMappers::mapOrganization(decodedBody(*ctx, response));
                ctx->info(QStringLiteral("createOrganization: SUCCESS (%1)").arg(organization.id));
                return organization;
            });
    });
}

// An absent `name` or `doesVerification` is passed to the request as absent, not replaced by an
// empty text or false.
AuthTask<Organization> AuthApiRepositoryImpl::updateOrganization(const QString &organizationId, const std::optional<QString> &name,
                                                                 std::optional<bool> doesVerification)
{
    const auto ctx = m_context;
    // The flag has three states, so it is tested for presence before its value is read.
    // Organization o1 with no name and the flag false gives "updateOrganization(orgId: o1, name:
    // null, doesVerification: false)".
    ctx->info(QStringLiteral("updateOrganization(orgId: %1, name: %2, doesVerification: %3)")
                  .arg(organizationId, textOrNull(name),
                       doesVerification ? (*doesVerification ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null")));
    return guarded<Organization>(ctx, QStringLiteral("updateOrganization"), [ctx, organizationId, name, doesVerification] {
        // The inner braces hold the changed fields, flag first and name second; the organization's
        // id follows outside them.
        const AuthOrganizationUpdatePost_RequestBody body{{doesVerification, name}, organizationId};
        return ctx->openapi->authOrganizationUpdatePost(body).then(QtFuture::Launch::Sync, [ctx](const Response<OrganizationDto> &response) {
            const Organization organization = TransferRecordMappers::mapOrganization(decodedBody(*ctx, response));
            ctx->info(QStringLiteral("updateOrganization: SUCCESS (%1)").arg(organization.id));
            return organization;
        });
    });
}

AuthTask<Unit> AuthApiRepositoryImpl::inviteMember(const QString &email, const QString &organizationId, const QString &role)
{
    const auto ctx = m_context;
    ctx->info(QStringLiteral("inviteMember(orgId: %1, email: %2)").arg(organizationId, email));
    return statusOperation(ctx, QStringLiteral("inviteMember"), [ctx, email, organizationId, role] {
        // The organization id fills two fields of the request, the third and the fourth.
        return ctx->openapi->authOrganizationInviteMemberPost({email, role, organizationId, organizationId});
    });
}

// The SUCCESS line of statusOperation holds the operation's name alone, so the invitation id does
// not appear there either.
AuthTask<Unit> AuthApiRepositoryImpl::acceptInvitation(const QString &invitationId)
{
    const auto ctx = m_context;
    // The invitation code admits whoever holds it: it is a secret like the e-mail codes.
    ctx->info(QStringLiteral("acceptInvitation(***)"));
    return statusOperation(ctx, QStringLiteral("acceptInvitation"),
                           [ctx, invitationId] { return ctx->openapi->authOrganizationAcceptInvitationPost({invitationId}); });
}

// The member may be given by id or by e-mail; both travel in the same request field, and the log
// labels either one "memberId".
AuthTask<Unit> AuthApiRepositoryImpl::removeMember(const QString &memberIdOrEmail, const QString &organizationId)
{
    const auto ctx = m_context;
    ctx->info(QStringLiteral("removeMember(orgId: %1, memberId: %2)").arg(organizationId, memberIdOrEmail));
    return statusOperation(ctx, QStringLiteral("removeMember"), [ctx, memberIdOrEmail, organizationId] {
        return ctx->openapi->authOrganizationRemoveMemberPost({memberIdOrEmail, organizationId});
    });
}

AuthTask<Unit> AuthApiRepositoryImpl::updateMemberRole(const QString &memberId, const QString &organizationId, MemberRole role)
{
    const auto ctx = m_context;
    // Converted once, so the logged role and the sent role are the same text.
    const QString roleName = enumName(role);
    ctx->info(QStringLiteral("updateMemberRole(orgId: %1, memberId: %2, role: %3)").arg(organizationId, memberId, roleName));
    return statusOperation(ctx, QStringLiteral("updateMemberRole"), [ctx, memberId, organizationId, roleName] {
        return ctx->openapi->authOrganizationUpdateMemberRolePost({roleName, memberId, organizationId});
    });
}

// Fails in two ways: an unsuccessful or bodiless answer gives the translated API error, while a
// decoded answer with `success` false gives TransferOwnershipFailedError.
AuthTask<Unit> AuthApiRepositoryImpl::transferOwnership(const QString &newOwnerMemberId, const QString &organizationId)
{
    const auto ctx = m_context;
    ctx->info(QStringLiteral("transferOwnership(orgId: %1, newOwner: %2)").arg(organizationId, newOwnerMemberId));
    return guarded<Unit>(ctx, QStringLiteral("transferOwnership"), [ctx, newOwnerMemberId, organizationId] {
        // The organization comes first here, the reverse of this method's parameters.
        return ctx->openapi->apiOrganizationTransferOwnershipPost({organizationId, newOwnerMemberId})
            .then(QtFuture::Launch::Sync, [ctx](const Response<TransferOwnershipResponseDto> &response) {
                // The backend said it did not transfer: no success.
                if (!decodedBody(*ctx, response).success)
                    throw AuthErrorException(std::make_shared<const TransferOwnershipFailedError>());
                ctx->info(QStringLiteral("transferOwnership: SUCCESS"));
                return unit;
            });
    });
}

} // namespace tovrik

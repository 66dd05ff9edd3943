/*
 * Sends each backend operation through one shared path. An operation only names its verb, path and
 * answer type; send() registers the answer's factory, converts the body and wraps the HTTP call
 * with response conversion, and runChain() puts the interceptors around that. The result comes
 * back as an ApiResponse with an untyped body, which send() casts to the operation's type. The
 * client's own members are not changed after construction.
 */
#include "tovrik/infrastructure/backend/client/openapi.h"

namespace tovrik {

std::shared_ptr<Openapi> Openapi::create(QUrl baseUrl, HttpClientPtr client, QList<InterceptorPtr> interceptors)
{
    return std::make_shared<Openapi>(std::move(baseUrl), std::move(client), std::move(interceptors));
}

Openapi::Openapi(QUrl baseUrl, HttpClientPtr client, QList<InterceptorPtr> interceptors)
    : m_baseUrl(std::move(baseUrl)), m_client(std::move(client)), m_interceptors(std::move(interceptors))
{
}

QUrl Openapi::urlFor(const QString &path) const
{
    QUrl url = m_baseUrl;
    // A query or fragment in the configured base must not leak into the operations' URLs.
    url.setQuery(QString());
    url.setFragment(QString());
    QString basePath = m_baseUrl.path();
    if (basePath.isEmpty()) {
        // Set as it stands, so the operation's path must start with "/": a URL with a host and a
        // relative path is invalid.
        url.setPath(path);
        return url;
    }
    // A base path of just "/" shrinks to nothing here, and the "/" added below restores it.
    while (basePath.endsWith(u'/'))
        basePath.chop(1);
    QString relative = path;
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    url.setPath(basePath + u'/' + relative);
    return url;
}

// Builds the chain from the inside out. With interceptors A and B the loop first wraps the sending
// step in B, then that in A, so a request passes A, B, send and its response returns through B,
// then A.
QFuture<ApiResponse> Openapi::runChain(HttpRequest request, Interceptor::Next convertAndSend) const
{
    Interceptor::Next next = std::move(convertAndSend);
    for (auto it = m_interceptors.crbegin(); it != m_interceptors.crend(); ++it) {
        InterceptorPtr interceptor = *it;
        // Both captures are copies: each step keeps the one built before it, and the chain stays
        // usable when an interceptor calls next after this method has returned.
        next = [interceptor, next](const HttpRequest &r) { return interceptor->intercept(r, next); };
    }
    return next(request);
}

// The common path of all operations. An exception thrown while converting the answer, such as a
// JsonTypeError, ends up in the returned future, while a non-2xx status completes it normally with
// error set.
template <typename T>
QFuture<Response<T>> Openapi::send(const QByteArray &method, const QString &path, std::optional<foundation::OrderedJson> body)
{
    // Must come before the answer is decoded, since the decoder looks the factory up by record
    // name. Any-JSON answers need none, and on later calls this changes nothing.
    if constexpr (TransferRecord<T>)
        generatedMapping().registerRecord<T>();
    HttpRequest request{method, urlFor(path), {}, {}};
    // Done before the chain starts, so interceptors see the final content type and body bytes.
    JsonSerializableConverter::convertRequest(request, body);
    // The lambda holds the HTTP client itself and not this object, so the exchange does not depend
    // on this object's lifetime.
    HttpClientPtr client = m_client;
    Interceptor::Next convertAndSend = [client](const HttpRequest &r) {
        // Sync runs the conversion on the thread that completes the HTTP future, without a hop to
        // a thread pool.
        return client->send(r).then(QtFuture::Launch::Sync,
                                    [](const HttpResponse &raw) { return JsonSerializableConverter::convert<T>(raw); });
    };
    return runChain(std::move(request), std::move(convertAndSend))
        .then(QtFuture::Launch::Sync, [](const ApiResponse &response) {
            Response<T> typed{response.raw, response.bodyText, std::nullopt, response.error};
            // The any holds exactly a T, put there by convert<T>. An interceptor that replaces the
            // body must keep that type, or the cast throws; an empty answer leaves the typed body
            // unset.
            if (response.body.has_value())
                typed.body = std::any_cast<T>(response.body);
            return typed;
        });
}

QFuture<Response<AuthSignUpEmailPost_Response>> Openapi::authSignUpEmailPost(const AuthSignUpEmailPost_RequestBody &body)
{
    return send<AuthSignUpEmailPost_Response>("POST", QStringLiteral("/auth/sign-up/email"), body.toJson());
}

QFuture<Response<AuthSignInEmailPost_Response>> Openapi::authSignInEmailPost(const AuthSignInEmailPost_RequestBody &body)
{
    return send<AuthSignInEmailPost_Response>("POST", QStringLiteral("/auth/sign-in/email"), body.toJson());
}

QFuture<Response<AuthSignOutPost_Response>> Openapi::authSignOutPost()
{
    // Without a body, request conversion adds no content type either.
    return send<AuthSignOutPost_Response>("POST", QStringLiteral("/auth/sign-out"), std::nullopt);
}

QFuture<Response<AuthGetSessionGet_Response>> Openapi::authGetSessionGet()
{
    return send<AuthGetSessionGet_Response>("GET", QStringLiteral("/auth/get-session"), std::nullopt);
}

QFuture<Response<AuthTokenGet_Response>> Openapi::authTokenGet()
{
    return send<AuthTokenGet_Response>("GET", QStringLiteral("/auth/token"), std::nullopt);
}

QFuture<Response<AuthEmailOtpSendVerificationOtpPost_Response>>
Openapi::authEmailOtpSendVerificationOtpPost(const AuthEmailOtpSendVerificationOtpPost_RequestBody &body)
{
    return send<AuthEmailOtpSendVerificationOtpPost_Response>("POST", QStringLiteral("/auth/email-otp/send-verification-otp"),
                                                              body.toJson());
}

QFuture<Response<AuthEmailOtpVerifyEmailPost_Response>>
Openapi::authEmailOtpVerifyEmailPost(const AuthEmailOtpVerifyEmailPost_RequestBody &body)
{
    return send<AuthEmailOtpVerifyEmailPost_Response>("POST", QStringLiteral("/auth/email-otp/verify-email"), body.toJson());
}

QFuture<Response<AuthForgetPasswordEmailOtpPost_Response>>
Openapi::authForgetPasswordEmailOtpPost(const AuthForgetPasswordEmailOtpPost_RequestBody &body)
{
    return send<AuthForgetPasswordEmailOtpPost_Response>("POST", QStringLiteral("/auth/forget-password/email-otp"), body.toJson());
}

QFuture<Response<foundation::OrderedJson>>
Openapi::authEmailOtpResetPasswordPost(const AuthEmailOtpResetPasswordPost_RequestBody &body)
{
    // Asking for plain JSON skips the record factories, so an answer of any JSON shape is
    // accepted.
    return send<foundation::OrderedJson>("POST", QStringLiteral("/auth/email-otp/reset-password"), body.toJson());
}

QFuture<Response<OrganizationDto>> Openapi::authOrganizationCreatePost(const AuthOrganizationCreatePost_RequestBody &body)
{
    return send<OrganizationDto>("POST", QStringLiteral("/auth/organization/create"), body.toJson());
}

QFuture<Response<OrganizationDto>> Openapi::authOrganizationUpdatePost(const AuthOrganizationUpdatePost_RequestBody &body)
{
    // Shares its record with create; whichever of the two runs first registers the factory for
    // both.
    return send<OrganizationDto>("POST", QStringLiteral("/auth/organization/update"), body.toJson());
}

QFuture<Response<AuthOrganizationInviteMemberPost_Response>>
Openapi::authOrganizationInviteMemberPost(const AuthOrganizationInviteMemberPost_RequestBody &body)
{
    return send<AuthOrganizationInviteMemberPost_Response>("POST", QStringLiteral("/auth/organization/invite-member"),
                                                           body.toJson());
}

QFuture<Response<AuthOrganizationAcceptInvitationPost_Response>>
Openapi::authOrganizationAcceptInvitationPost(const AuthOrganizationAcceptInvitationPost_RequestBody &body)
{
    return send<AuthOrganizationAcceptInvitationPost_Response>("POST", QStringLiteral("/auth/organization/accept-invitation"),
                                                               body.toJson());
}

QFuture<Response<AuthOrganizationRemoveMemberPost_Response>>
Openapi::authOrganizationRemoveMemberPost(const AuthOrganizationRemoveMemberPost_RequestBody &body)
{
    return send<AuthOrganizationRemoveMemberPost_Response>("POST", QStringLiteral("/auth/organization/remove-member"),
                                                           body.toJson());
}

QFuture<Response<AuthOrganizationUpdateMemberRolePost_Response>>
Openapi::authOrganizationUpdateMemberRolePost(const AuthOrganizationUpdateMemberRolePost_RequestBody &body)
{
    return send<AuthOrganizationUpdateMemberRolePost_Response>("POST", QStringLiteral("/auth/organization/update-member-role"),
                                                               body.toJson());
}

QFuture<Response<TransferOwnershipResponseDto>> Openapi::apiOrganizationTransferOwnershipPost(const TransferOwnershipDto &body)
{
    return send<TransferOwnershipResponseDto>("POST", QStringLiteral("/api/organization/transfer-ownership"), body.toJson());
}

QFuture<Response<CrudResponseDto>> Openapi::dataPost(const DataPost_RequestBody &body)
{
    return send<CrudResponseDto>("POST", QStringLiteral("/data"), body.toJson());
}

} // namespace tovrik

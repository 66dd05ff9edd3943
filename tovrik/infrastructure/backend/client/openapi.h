#pragma once

#include "tovrik/infrastructure/backend/client/api_response.h"
#include "tovrik/infrastructure/backend/client/interceptor.h"
#include "tovrik/infrastructure/backend/client/json_serializable_converter.h"
#include "tovrik/infrastructure/backend/http/http_client.h"
#include "tovrik/infrastructure/backend/records/account_records.h"
#include "tovrik/infrastructure/backend/records/data_records.h"
#include "tovrik/infrastructure/backend/records/organization_records.h"

#include <QFuture>
#include <QList>
#include <QUrl>

#include <memory>

namespace tovrik {

// The backend's REST client: one method per operation. Each registers its answer record in
// generatedMapping(), sends one request (no headers or query parameters of its own) and completes
// with the typed response; an answer of any status completes it. It fails only when the exchange
// fails (no connection, time-out) or a 2xx answer is not of the answer record's shape (a type or
// format error).
//
// Every request runs through a fixed chain: request conversion, the interceptors in their order,
// response conversion, the HTTP client. One instance exists for the process; it is never closed.
// Runs on the thread of its HTTP client.
class Openapi {
public:
    static std::shared_ptr<Openapi> create(QUrl baseUrl, HttpClientPtr client, QList<InterceptorPtr> interceptors);

    Openapi(QUrl baseUrl, HttpClientPtr client, QList<InterceptorPtr> interceptors);

    const QUrl &baseUrl() const { return m_baseUrl; }
    const HttpClientPtr &client() const { return m_client; }

    // The URL of an operation: the base URL's path without trailing "/", one "/" and the
    // operation's path without leading "/" (the operation's path alone when the base has none).
    QUrl urlFor(const QString &path) const;

    // Account.
    QFuture<Response<AuthSignUpEmailPost_Response>> authSignUpEmailPost(const AuthSignUpEmailPost_RequestBody &body);
    QFuture<Response<AuthSignInEmailPost_Response>> authSignInEmailPost(const AuthSignInEmailPost_RequestBody &body);
    QFuture<Response<AuthSignOutPost_Response>> authSignOutPost();
    QFuture<Response<AuthGetSessionGet_Response>> authGetSessionGet();
    QFuture<Response<AuthTokenGet_Response>> authTokenGet();
    QFuture<Response<AuthEmailOtpSendVerificationOtpPost_Response>>
    authEmailOtpSendVerificationOtpPost(const AuthEmailOtpSendVerificationOtpPost_RequestBody &body);
    QFuture<Response<AuthEmailOtpVerifyEmailPost_Response>>
    authEmailOtpVerifyEmailPost(const AuthEmailOtpVerifyEmailPost_RequestBody &body);
    QFuture<Response<AuthForgetPasswordEmailOtpPost_Response>>
    authForgetPasswordEmailOtpPost(const AuthForgetPasswordEmailOtpPost_RequestBody &body);
    // No answer record: a 2xx body is the decoded JSON value as it is.
    QFuture<Response<foundation::OrderedJson>>
    authEmailOtpResetPasswordPost(const AuthEmailOtpResetPasswordPost_RequestBody &body);

    // Organisations. Create and update share one answer record.
    QFuture<Response<OrganizationDto>> authOrganizationCreatePost(const AuthOrganizationCreatePost_RequestBody &body);
    QFuture<Response<OrganizationDto>> authOrganizationUpdatePost(const AuthOrganizationUpdatePost_RequestBody &body);
    QFuture<Response<AuthOrganizationInviteMemberPost_Response>>
    authOrganizationInviteMemberPost(const AuthOrganizationInviteMemberPost_RequestBody &body);
    QFuture<Response<AuthOrganizationAcceptInvitationPost_Response>>
    authOrganizationAcceptInvitationPost(const AuthOrganizationAcceptInvitationPost_RequestBody &body);
    QFuture<Response<AuthOrganizationRemoveMemberPost_Response>>
    authOrganizationRemoveMemberPost(const AuthOrganizationRemoveMemberPost_RequestBody &body);
    QFuture<Response<AuthOrganizationUpdateMemberRolePost_Response>>
    authOrganizationUpdateMemberRolePost(const AuthOrganizationUpdateMemberRolePost_RequestBody &body);
    QFuture<Response<TransferOwnershipResponseDto>> apiOrganizationTransferOwnershipPost(const TransferOwnershipDto &body);

    // The upload of queued local changes.
    QFuture<Response<CrudResponseDto>> dataPost(const DataPost_RequestBody &body);

private:
    template <typename T>
    QFuture<Response<T>> send(const QByteArray &method, const QString &path, std::optional<foundation::OrderedJson> body);
    QFuture<ApiResponse> runChain(HttpRequest request, Interceptor::Next convertAndSend) const;

    QUrl m_baseUrl;
    HttpClientPtr m_client;
    QList<InterceptorPtr> m_interceptors;
};

using OpenapiPtr = std::shared_ptr<Openapi>;

} // namespace tovrik

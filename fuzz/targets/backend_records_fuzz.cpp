// The backend's answers: any body of a successful JSON answer, read as the record one of the
// client's operations asks for.
#include "fuzz/fuzz_target.h"

#include "tovrik/infrastructure/backend/client/json_serializable_converter.h"
#include "tovrik/infrastructure/backend/records/account_records.h"
#include "tovrik/infrastructure/backend/records/data_records.h"
#include "tovrik/infrastructure/backend/records/organization_records.h"

#include <exception>

namespace {

template <typename T>
void convertAnswer(const tovrik::HttpResponse &answer)
{
    if constexpr (tovrik::TransferRecord<T>)
        tovrik::generatedMapping().registerRecord<T>();
    try {
        const tovrik::ApiResponse converted = tovrik::JsonSerializableConverter::convert<T>(answer);
        if (converted.body.has_value())
            (void)std::any_cast<T>(converted.body);
    } catch (const std::exception &) {
        // The client's future fails with it: the caller shows or logs the failure.
    }
}

using AnswerConverter = void (*)(const tovrik::HttpResponse &);
constexpr AnswerConverter kAnswerConverters[] = {
    &convertAnswer<tovrik::AuthEmailOtpSendVerificationOtpPost_Response>,
    &convertAnswer<tovrik::AuthEmailOtpVerifyEmailPost_Response>,
    &convertAnswer<tovrik::AuthForgetPasswordEmailOtpPost_Response>,
    &convertAnswer<tovrik::AuthGetSessionGet_Response>,
    &convertAnswer<tovrik::AuthOrganizationAcceptInvitationPost_Response>,
    &convertAnswer<tovrik::AuthOrganizationInviteMemberPost_Response>,
    &convertAnswer<tovrik::AuthOrganizationRemoveMemberPost_Response>,
    &convertAnswer<tovrik::AuthOrganizationUpdateMemberRolePost_Response>,
    &convertAnswer<tovrik::AuthSignInEmailPost_Response>,
    &convertAnswer<tovrik::AuthSignOutPost_Response>,
    &convertAnswer<tovrik::AuthSignUpEmailPost_Response>,
    &convertAnswer<tovrik::AuthTokenGet_Response>,
    &convertAnswer<tovrik::CrudResponseDto>,
    &convertAnswer<tovrik::OrganizationDto>,
    &convertAnswer<tovrik::TransferOwnershipResponseDto>,
    &convertAnswer<foundation::OrderedJson>,
};

} // namespace

ORDOVA_FUZZ_TARGET(backend_records)
{
    if (size == 0)
        return 0;
    // The first byte picks the record and whether the answer names a charset.
    tovrik::HttpResponse answer;
    answer.statusCode = 200;
    answer.headers.set("Content-Type", (data[0] & 0x80) ? "application/json; charset=utf-8" : "application/json");
    answer.body = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    kAnswerConverters[(data[0] & 0x7f) % std::size(kAnswerConverters)](answer);
    return 0;
}

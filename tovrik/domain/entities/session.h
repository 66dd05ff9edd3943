#pragma once

#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// The signed-in session. Equality and hash cover all nine fields; the text form never shows the
// token (it reads "token: ***" when one is set), so logging a session leaks no secret. The JSON
// form is the session's data format and carries the token.
struct Session {
    QString id;  // empty when the backend gave none
    foundation::DateTime expiresAt;
    QString token;
    QString userId;
    std::optional<QString> activeOrganizationId;
    std::optional<QString> ipAddress;
    std::optional<QString> userAgent;
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    struct Changes {
        Given<QString> id{};
        Given<foundation::DateTime> expiresAt{};
        Given<QString> token{};
        Given<QString> userId{};
        Given<std::optional<QString>> activeOrganizationId{};
        Given<std::optional<QString>> ipAddress{};
        Given<std::optional<QString>> userAgent{};
        Given<foundation::DateTime> createdAt{};
        Given<foundation::DateTime> updatedAt{};
    };
    Session copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "Session";
    static constexpr std::array<const char *, 9> fieldNames{
        "id", "expiresAt", "token", "userId", "activeOrganizationId", "ipAddress", "userAgent", "createdAt", "updatedAt"};
    auto fields() const
    {
        return std::tie(id, expiresAt, token, userId, activeOrganizationId, ipAddress, userAgent, createdAt, updatedAt);
    }
    friend bool operator==(const Session &, const Session &) = default;
    friend std::size_t qHash(const Session &session, std::size_t seed = 0) { return recordHashOf(session, seed); }
    TOVRIK_RECORD_JSON()

    QString toString() const;
};

} // namespace tovrik

#pragma once

#include "tovrik/domain/entities/session.h"
#include "tovrik/domain/entities/user.h"

#include <QString>

#include <optional>

namespace tovrik {

// The outcome of signing in or up: the user, the session and the session's token. It is never
// stored. The text form shows neither token; the JSON form is the record's data and carries them.
struct AuthResult {
    User user;
    Session session;
    QString token;
    std::optional<QString> refreshToken;  // no operation fills it

    static constexpr const char *typeName = "AuthResult";
    static constexpr std::array<const char *, 4> fieldNames{"user", "session", "token", "refreshToken"};
    auto fields() const { return std::tie(user, session, token, refreshToken); }
    friend bool operator==(const AuthResult &, const AuthResult &) = default;
    friend std::size_t qHash(const AuthResult &result, std::size_t seed = 0) { return recordHashOf(result, seed); }
    TOVRIK_RECORD_JSON()

    QString toString() const
    {
        const auto masked = [](const QString &secret) { return secret.isEmpty() ? QString() : QStringLiteral("***"); };
        return TextForm(typeName)
            .field("user", user)
            .field("session", session)
            .field("token", masked(token))
            .field("refreshToken", refreshToken ? std::optional<QString>(masked(*refreshToken)) : std::nullopt)
            .str();
    }
};

} // namespace tovrik

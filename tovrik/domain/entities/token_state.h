/*
 * Holds an optional token and its optional expiry as one value. Copying, equality and hashing work
 * on the real token, and only the text form masks it.
 */
#pragma once

#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// A bearer token with its expiry. The text form never shows the token.
struct TokenState {
    std::optional<QString> token{};
    std::optional<foundation::DateTime> expiresAt{};

    struct Changes {
        Given<std::optional<QString>> token{};
        Given<std::optional<foundation::DateTime>> expiresAt{};
    };
    // The result is filled by position, so the order here must be that of the members. Giving an
    // empty optional clears a member, while leaving it out of the changes keeps it.
    TokenState copyWith(const Changes &c) const { return {c.token.orKeep(token), c.expiresAt.orKeep(expiresAt)}; }

    static constexpr const char *typeName = "TokenState";
    static constexpr std::array<const char *, 2> fieldNames{"token", "expiresAt"};
    auto fields() const { return std::tie(token, expiresAt); }
    friend bool operator==(const TokenState &, const TokenState &) = default;
    friend std::size_t qHash(const TokenState &state, std::size_t seed = 0) { return recordHashOf(state, seed); }
    TOVRIK_RECORD_JSON()

    QString toString() const
    {
        // Only presence is tested: a token that is present but empty is masked as well, and an
        // absent one stays absent in the text.
        return TextForm(typeName)
            .field("token", token ? std::optional<QString>(QStringLiteral("***")) : std::nullopt)
            .field("expiresAt", expiresAt)
            .str();
    }
};

} // namespace tovrik

/*
 * Holds the data of one account as a plain value, with its members listed again as names and as a
 * tie, and compared one by one.
 */
#pragma once

#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// A user account.
struct User {
    QString id;
    std::optional<QString> name{};
    std::optional<QString> email{};
    bool emailVerified = false;
    std::optional<QString> image{};  // a picture reference
    foundation::DateTime createdAt{};
    foundation::DateTime updatedAt{};

    static constexpr const char *typeName = "User";
    static constexpr std::array<const char *, 7> fieldNames{
        "id", "name", "email", "emailVerified", "image", "createdAt", "updatedAt"};
    // Must name the members in the order of fieldNames. The references stay valid only as long as
    // this user does.
    auto fields() const { return std::tie(id, name, email, emailVerified, image, createdAt, updatedAt); }
    friend bool operator==(const User &, const User &) = default;
    TOVRIK_RECORD(User)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik

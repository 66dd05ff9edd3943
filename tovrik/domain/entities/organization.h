/*
 * Holds an organisation's own data as a plain value. Names and tie repeat the members in one
 * order, and equality compares them all.
 */
#pragma once

#include "tovrik/domain/value/record.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>

namespace tovrik {

// An organisation, the owner of one register.
struct Organization {
    QString id;
    QString name;
    // An absent text and a present but empty one are different values to the equality below.
    std::optional<QString> slug{};
    std::optional<QString> logo{};
    std::optional<QString> metadata{};
    bool isDefault = false;
    bool doesVerification = false;
    foundation::DateTime createdAt{};
    foundation::DateTime updatedAt{};

    static constexpr const char *typeName = "Organization";
    static constexpr std::array<const char *, 9> fieldNames{
        "id", "name", "slug", "logo", "metadata", "isDefault", "doesVerification", "createdAt", "updatedAt"};
    // Returns references to the members, in the order of fieldNames; on a temporary organisation
    // they dangle once the statement ends.
    auto fields() const { return std::tie(id, name, slug, logo, metadata, isDefault, doesVerification, createdAt, updatedAt); }
    friend bool operator==(const Organization &, const Organization &) = default;
    TOVRIK_RECORD(Organization)
    TOVRIK_RECORD_JSON()
};

} // namespace tovrik

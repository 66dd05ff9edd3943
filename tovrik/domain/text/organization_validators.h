#pragma once

#include "tovrik/domain/value/enum_names.h"

#include <QString>

#include <optional>

namespace tovrik {

class Translations;

ORDOVA_ENUM(OrganizationNameError, empty, tooShort);

namespace OrganizationNameErrorX {

// The text of the error in the language of the table.
QString message(OrganizationNameError error, const Translations &translations);

} // namespace OrganizationNameErrorX

// Checks and conversions of organisation names.
namespace OrganizationValidators {

inline constexpr qsizetype minNameLength = 8;

// `empty` for a name that is empty after trimming, `tooShort` below 8 units, else none.
std::optional<OrganizationNameError> validateName(const QString &name);

// Lower case, every run of characters other than a-z and 0-9 replaced by one "-"; keeps
// diacritics out and "-" at both ends ("Storage Room!" gives "storage-room-").
QString slugFromName(const QString &name);

} // namespace OrganizationValidators

} // namespace tovrik

#pragma once

#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/infrastructure/backend/records/transfer_record.h"

#include <QString>

#include <optional>

namespace tovrik {

// The backend's error codes (94, compared exactly, letter case included) mapped onto the account
// errors that they choose (71 members).
class AuthErrorMapper {
public:
    AuthErrorMapper() = delete;

    // The member of a listed code; for an unlisted or absent code, AuthUnexpectedError when a
    // message came with it and none otherwise. The message itself is not kept.
    static AuthErrorPtr fromCode(const std::optional<QString> &code, const std::optional<QString> &message);
    // fromCode of the map's `code` and `message` (each text, or missing, or null). A present value
    // that is not text throws a JsonTypeError.
    static AuthErrorPtr fromMap(const foundation::OrderedJson &map);

    static qsizetype codeCount();
};

} // namespace tovrik

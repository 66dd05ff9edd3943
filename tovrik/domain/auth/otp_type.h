#pragma once

#include "tovrik/domain/value/enum_names.h"

#include <QString>

namespace tovrik {

// The kind of e-mail code to send: verifying the address or resetting the password.
ORDOVA_ENUM(OtpType, emailVerification, forgetPassword);

// What the backend is sent as the kind of code: "email-verification" or "forget-password".
inline QString otpTypeWireValue(OtpType type)
{
    return type == OtpType::emailVerification ? QStringLiteral("email-verification") : QStringLiteral("forget-password");
}

} // namespace tovrik

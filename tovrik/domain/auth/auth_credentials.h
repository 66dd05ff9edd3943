#pragma once

#include "tovrik/domain/errors/validation_error.h"

#include <QString>

#include <optional>

namespace tovrik {

// The values of the sign-in and sign-up forms with their checks. The e-mail is checked trimmed;
// the passwords as typed; lengths count UTF-16 code units. The text form never shows a password.
struct AuthCredentials {
    std::optional<QString> email{};
    std::optional<QString> password{};
    std::optional<QString> confirmPassword{};
    std::optional<QString> name{};

    friend bool operator==(const AuthCredentials &, const AuthCredentials &) = default;

    // EmailRequired when absent or blank; EmailInvalid when the trimmed address does not match
    // the whole of ^[^\s@]+@([\w\-]+\.)+[\w\-]{2,}$ (Unicode word characters and spaces); else none.
    ValidationErrorPtr emailError() const;
    // Only PasswordRequired for an absent or empty password; else, in this order, each of
    // PasswordTooShort (below 8), PasswordMissingUppercase, PasswordMissingLowercase and
    // PasswordMissingNumber that applies.
    ValidationErrors passwordErrors() const;
    // The first of passwordErrors, or none.
    ValidationErrorPtr passwordError() const;
    // PasswordRequired for an absent or empty repetition, PasswordsDoNotMatch when it differs.
    ValidationErrorPtr confirmPasswordError() const;

    bool isValidForLogin() const;
    bool isValidForSignup() const;

    // "AuthCredentials(email: …, name: …, password: ***, confirmPassword: ***)".
    QString toString() const;
};

} // namespace tovrik

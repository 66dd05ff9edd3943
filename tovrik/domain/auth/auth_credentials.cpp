/*
 * Checks the typed values of the two forms and reports each failure as a validation error object.
 * An absent value is read as an empty string, so both end in the same "required" error. The two
 * validity methods build on the single checks: login needs a well-formed address and some
 * password, while sign-up adds the password rules and the repetition.
 */
#include "tovrik/domain/auth/auth_credentials.h"

#include <QRegularExpression>

namespace tovrik {

namespace {

// Both bounds are inclusive and compared by code unit, so with A to Z an accented capital such as
// "É" does not count as uppercase.
bool containsAny(const QString &text, char16_t first, char16_t last)
{
    for (const QChar c : text) {
        if (c.unicode() >= first && c.unicode() <= last)
            return true;
    }
    return false;
}

} // namespace

ValidationErrorPtr AuthCredentials::emailError() const
{
    // Any local part without spaces or a second at sign, a dotted domain of Unicode word
    // characters and hyphens, and a top level of two or more: "+" tags, long top-level domains,
    // apostrophes and letters beyond ASCII are all addresses. The backend decides the rest.
    static const QRegularExpression pattern(QStringLiteral(R"(\A[^\s@]+@([\w\-]+\.)+[\w\-]{2,}\z)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    const QString trimmed = email.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::make_shared<const EmailRequired>();
    if (!pattern.match(trimmed).hasMatch())
        return std::make_shared<const EmailInvalid>();
    return nullptr;
}

ValidationErrors AuthCredentials::passwordErrors() const
{
    const QString value = password.value_or(QString());
    // Returning here keeps an empty password from also collecting the length and character errors
    // below.
    if (value.isEmpty())
        return {std::make_shared<const PasswordRequired>()};
    ValidationErrors errors;
    if (value.size() < PasswordTooShort::defaultMinLength)
        errors.append(std::make_shared<const PasswordTooShort>());
    if (!containsAny(value, u'A', u'Z'))
        errors.append(std::make_shared<const PasswordMissingUppercase>());
    if (!containsAny(value, u'a', u'z'))
        errors.append(std::make_shared<const PasswordMissingLowercase>());
    if (!containsAny(value, u'0', u'9'))
        errors.append(std::make_shared<const PasswordMissingNumber>());
    return errors;
}

ValidationErrorPtr AuthCredentials::passwordError() const
{
    // The order in which passwordErrors appends decides which error comes first: "abc" breaks
    // three rules and gives PasswordTooShort.
    const ValidationErrors errors = passwordErrors();
    return errors.isEmpty() ? nullptr : errors.first();
}

ValidationErrorPtr AuthCredentials::confirmPasswordError() const
{
    const QString repetition = confirmPassword.value_or(QString());
    if (repetition.isEmpty())
        return std::make_shared<const PasswordRequired>();
    // Compared exactly, without trimming. A repetition typed while the password is absent differs
    // from the empty string and so counts as not matching.
    if (repetition != password.value_or(QString()))
        return std::make_shared<const PasswordsDoNotMatch>();
    return nullptr;
}

bool AuthCredentials::isValidForLogin() const
{
    // The strength rules are left out here: "abc" is enough for login but not for sign-up.
    return !emailError() && !password.value_or(QString()).isEmpty();
}

bool AuthCredentials::isValidForSignup() const
{
    return !emailError() && passwordErrors().isEmpty() && !confirmPasswordError();
}

QString AuthCredentials::toString() const
{
    const auto text = [](const std::optional<QString> &value) { return value ? *value : QStringLiteral("null"); };
    const auto secret = [](const std::optional<QString> &value) {
        return value ? QStringLiteral("***") : QStringLiteral("null");
    };
    // One arg call fills all four places in a single pass, so a "%2" typed into the email is not
    // taken for a placeholder.
    return QStringLiteral("AuthCredentials(email: %1, name: %2, password: %3, confirmPassword: %4)")
        .arg(text(email), text(name), secret(password), secret(confirmPassword));
}

} // namespace tovrik

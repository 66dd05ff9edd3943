/*
 * Checks the validation rules of AuthCredentials for the email, the password and its confirmation,
 * then the two form checks built on them. The helpers turn error objects into names, so a table
 * row can state its expected result as text. An email gives one error at most, while a password
 * can give several, whose order is part of the expectation.
 */
#include "tovrik/domain/auth/auth_credentials.h"

#include <gtest/gtest.h>


using namespace tovrik;

namespace {

// Names an error by testing it against the known types in turn. No error gives "none", and a type
// missing from the table gives "other", so it fails a comparison visibly.
QString kind(const ValidationErrorPtr &error)
{
    if (!error)
        return QStringLiteral("none");
    const std::pair<bool, const char *> kinds[] = {
        {isValidationError<EmailRequired>(error), "EmailRequired"},
        {isValidationError<EmailInvalid>(error), "EmailInvalid"},
        {isValidationError<PasswordRequired>(error), "PasswordRequired"},
        {isValidationError<PasswordTooShort>(error), "PasswordTooShort"},
        {isValidationError<PasswordMissingUppercase>(error), "PasswordMissingUppercase"},
        {isValidationError<PasswordMissingLowercase>(error), "PasswordMissingLowercase"},
        {isValidationError<PasswordMissingNumber>(error), "PasswordMissingNumber"},
        {isValidationError<PasswordsDoNotMatch>(error), "PasswordsDoNotMatch"},
    };
    for (const auto &[matches, name] : kinds) {
        if (matches)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("other");
}

// Joins the names in the order of the list; an empty list gives an empty string, which is how the
// password table writes a valid password.
QString kinds(const ValidationErrors &errors)
{
    QStringList names;
    for (const auto &error : errors)
        names << kind(error);
    return names.join(u',');
}

} // namespace

TEST(AuthCredentials, EmailRules)
{
    // Blanks around an address are ignored, and blanks alone count as a missing address, not an
    // invalid one. Blanks inside are refused. The last part of the domain needs more than one
    // character, so example.c fails and example.museum passes, and letters outside ASCII are
    // accepted on both sides.
    const struct {
        std::optional<QString> email;
        const char *error;
    } cases[] = {
        {QStringLiteral("  ann.b-c_d@mail.example.org  "), "none"},
        {std::nullopt, "EmailRequired"},
        {QStringLiteral("   "), "EmailRequired"},
        {QStringLiteral("ann@example"), "EmailInvalid"},
        {QStringLiteral("ann@example.museum"), "none"},
        {QStringLiteral("ann@example.c"), "EmailInvalid"},
        {QStringLiteral("ann@example.info"), "none"},
        {QStringLiteral("Ann@Example.CZ"), "none"},
        {QStringLiteral(" jan+ordova@example.com "), "none"},
        {QStringLiteral("o'brien@firma.online"), "none"},
        {QStringLiteral("žofie@příklad.cz"), "none"},
        {QStringLiteral("jan@example.c"), "EmailInvalid"},
        {QStringLiteral("jan novak@example.com"), "EmailInvalid"},
        {QStringLiteral("@example.com"), "EmailInvalid"},
        {QStringLiteral("jan@@example.com"), "EmailInvalid"},
        {QStringLiteral("jan@exa mple.com"), "EmailInvalid"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kind(AuthCredentials{.email = c.email}.emailError()), QString::fromLatin1(c.error))
            << c.email.value_or("null").toStdString();
}

TEST(AuthCredentials, PasswordRulesListEveryFaultInOrder)
{
    // A null or empty password reports only PasswordRequired, with none of the other faults. "abc"
    // has lowercase letters but lacks length, an uppercase letter and a digit, hence three names.
    // "Ábcdéfg1" is long enough at 8 characters, but Á does not count as an uppercase letter.
    const struct {
        std::optional<QString> password;
        const char *errors;
    } cases[] = {
        {QStringLiteral("abc"), "PasswordTooShort,PasswordMissingUppercase,PasswordMissingNumber"},
        {QStringLiteral("Abcdefg1"), ""},
        {QString(), "PasswordRequired"},
        {std::nullopt, "PasswordRequired"},
        {QStringLiteral("ABCDEFGH"), "PasswordMissingLowercase,PasswordMissingNumber"},
        {QStringLiteral("Ábcdéfg1"), "PasswordMissingUppercase"},
    };
    for (const auto &c : cases) {
        const AuthCredentials credentials{.password = c.password};
        EXPECT_EQ(kinds(credentials.passwordErrors()), QString::fromLatin1(c.errors)) << c.password.value_or("null").toStdString();
    }
    // The field shows the first fault only.
    EXPECT_EQ(kind(AuthCredentials{.password = "abcdefgh"}.passwordError()), "PasswordMissingUppercase");
    // The cast gives null for any other error type, so the assertion checks the type before
    // minLength is read.
    const auto tooShort = std::dynamic_pointer_cast<const PasswordTooShort>(AuthCredentials{.password = "a"}.passwordError());
    ASSERT_TRUE(tooShort);
    EXPECT_EQ(tooShort->minLength(), 8);
}

TEST(AuthCredentials, ConfirmationAndTheTwoForms)
{
    // Passwords are compared as typed: the trailing blank makes them differ, although an email
    // would have it trimmed.
    const AuthCredentials trailingBlank{.email = "ann@example.org", .password = "Abcdefg1", .confirmPassword = "Abcdefg1 "};
    EXPECT_EQ(kind(trailingBlank.confirmPasswordError()), "PasswordsDoNotMatch");
    // A missing confirmation is reported as required, not as a mismatch.
    EXPECT_EQ(kind(AuthCredentials{.password = "Abcdefg1"}.confirmPasswordError()), "PasswordRequired");
    EXPECT_FALSE(trailingBlank.isValidForSignup());
    EXPECT_TRUE((AuthCredentials{.email = "ann@example.org", .password = "Abcdefg1", .confirmPassword = "Abcdefg1"}.isValidForSignup()));
    // Login asks only that a password is present. "x" would break the sign-up rules but is
    // accepted here.
    EXPECT_TRUE((AuthCredentials{.email = "ann@example.org", .password = "x"}.isValidForLogin()));
    EXPECT_FALSE((AuthCredentials{.email = "ann@example.org", .password = ""}.isValidForLogin()));

    // The text form shows email and name and replaces both passwords with asterisks, so logging
    // the object does not reveal them.
    const QString text = AuthCredentials{.email = "ann@example.org", .password = "Secret-1", .confirmPassword = "Secret-1", .name = "Ann"}.toString();
    EXPECT_EQ(text, "AuthCredentials(email: ann@example.org, name: Ann, password: ***, confirmPassword: ***)");
}

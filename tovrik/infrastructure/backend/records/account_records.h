/*
 * Describes JSON bodies as plain value structs. Each struct names its members a second time in
 * jsonFields(), a tuple that pairs a JSON key with a pointer to member, so generic code can walk a
 * record without knowing its type. A plain member stands for a required value and a std::optional
 * for one that may be absent. Answers hold UserDto, SessionDto or their own user record by value,
 * so those definitions have to come before the answers that contain them.
 */
#pragma once

#include "tovrik/infrastructure/backend/records/transfer_record.h"

// The records of the account endpoints: sign-up, sign-in, sign-out, the session, the sync token
// and the e-mail codes. Record names join their parts with "_" where the API names them with "$"
// (AuthSignUpEmailPost$Response$User is AuthSignUpEmailPost_Response_User); the JSON keys and
// the record names of errors and text forms keep the API's.

namespace tovrik {

// The user as the backend describes it (sign-in, get-session and verify-email answers).
struct UserDto {
    // May be absent even in a valid answer, so test it before use; the sign-up answer's user has a
    // plain id instead.
    std::optional<QString> id;
    QString name;
    QString email;
    // The only field in these records with a missing-key rule: without the key the user counts as
    // not verified, and the answer is still accepted.
    bool emailVerified = false;
    std::optional<QString> image;
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    static constexpr const char *typeName = "UserDto";
    // Built from member pointers alone, so it needs no instance and can be evaluated at compile
    // time. A new member needs an entry here as well; without one the struct still compiles, but
    // the tuple does not mention the member.
    static constexpr auto jsonFields()
    {
        return std::make_tuple(jsonField("id", &UserDto::id), jsonField("name", &UserDto::name),
                               jsonField("email", &UserDto::email),
                               jsonField("emailVerified", &UserDto::emailVerified, FieldRule::falseWhenMissing),
                               jsonField("image", &UserDto::image), jsonField("createdAt", &UserDto::createdAt),
                               jsonField("updatedAt", &UserDto::updatedAt));
    }
    TOVRIK_TRANSFER_RECORD(UserDto)
};

// The session as the backend describes it (get-session answer).
struct SessionDto {
    std::optional<QString> id;
    // Only carried here: nothing in the record compares it with the clock, so a decoded session
    // may already have expired.
    foundation::DateTime expiresAt;
    QString token;
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;
    // Absent and empty are different states for this and the other optional strings: std::nullopt
    // means no value, while an empty QString is a value.
    std::optional<QString> ipAddress;
    std::optional<QString> userAgent;
    QString userId;
    std::optional<QString> activeOrganizationId;

    static constexpr const char *typeName = "SessionDto";
    static constexpr auto jsonFields()
    {
        return std::make_tuple(jsonField("id", &SessionDto::id), jsonField("expiresAt", &SessionDto::expiresAt),
                               jsonField("token", &SessionDto::token), jsonField("createdAt", &SessionDto::createdAt),
                               jsonField("updatedAt", &SessionDto::updatedAt), jsonField("ipAddress", &SessionDto::ipAddress),
                               jsonField("userAgent", &SessionDto::userAgent), jsonField("userId", &SessionDto::userId),
                               jsonField("activeOrganizationId", &SessionDto::activeOrganizationId));
    }
    TOVRIK_TRANSFER_RECORD(SessionDto)
};

// Members start as empty strings, not as missing ones, and nothing here checks them, so the caller
// has to fill in all three before sending.
struct AuthSignUpEmailPost_RequestBody {
    QString name;
    QString email;
    QString password;

    // Keeps the "$" that a C++ name cannot portably carry, so this string and the struct's name
    // differ on purpose; change them together.
    static constexpr const char *typeName = "AuthSignUpEmailPost$RequestBody";
    static constexpr auto jsonFields()
    {
        using R = AuthSignUpEmailPost_RequestBody;
        return std::make_tuple(jsonField("name", &R::name), jsonField("email", &R::email), jsonField("password", &R::password));
    }
    TOVRIK_TRANSFER_RECORD(AuthSignUpEmailPost_RequestBody)
};

struct AuthSignInEmailPost_RequestBody {
    QString email;
    // A plain QString that goes under the key "password", so the serialised body holds it in
    // readable form.
    QString password;

    static constexpr const char *typeName = "AuthSignInEmailPost$RequestBody";
    static constexpr auto jsonFields()
    {
        using R = AuthSignInEmailPost_RequestBody;
        return std::make_tuple(jsonField("email", &R::email), jsonField("password", &R::password));
    }
    TOVRIK_TRANSFER_RECORD(AuthSignInEmailPost_RequestBody)
};

// `type`: "email-verification" or "forget-password".
struct AuthEmailOtpSendVerificationOtpPost_RequestBody {
    QString email;
    // A free string, not an enum: a misspelt purpose compiles and is not caught by this record.
    QString type;

    static constexpr const char *typeName = "AuthEmailOtpSendVerificationOtpPost$RequestBody";
    static constexpr auto jsonFields()
    {
        using R = AuthEmailOtpSendVerificationOtpPost_RequestBody;
        return std::make_tuple(jsonField("email", &R::email), jsonField("type", &R::type));
    }
    TOVRIK_TRANSFER_RECORD(AuthEmailOtpSendVerificationOtpPost_RequestBody)
};

struct AuthEmailOtpVerifyEmailPost_RequestBody {
    QString email;
    // Text rather than a number, so leading zeros survive: "012345" would shrink to 12345 as an
    // integer.
    QString otp;

    static constexpr const char *typeName = "AuthEmailOtpVerifyEmailPost$RequestBody";
    static constexpr auto jsonFields()
    {
        using R = AuthEmailOtpVerifyEmailPost_RequestBody;
        return std::make_tuple(jsonField("email", &R::email), jsonField("otp", &R::otp));
    }
    TOVRIK_TRANSFER_RECORD(AuthEmailOtpVerifyEmailPost_RequestBody)
};

struct AuthForgetPasswordEmailOtpPost_RequestBody {
    QString email;

    static constexpr const char *typeName = "AuthForgetPasswordEmailOtpPost$RequestBody";
    static constexpr auto jsonFields()
    {
        // make_tuple around a single field still yields a tuple, so a one-field record is walked
        // in the same way as a larger one.
        return std::make_tuple(jsonField("email", &AuthForgetPasswordEmailOtpPost_RequestBody::email));
    }
    TOVRIK_TRANSFER_RECORD(AuthForgetPasswordEmailOtpPost_RequestBody)
};

// `password` is the new password.
struct AuthEmailOtpResetPasswordPost_RequestBody {
    // The address, the code and the password travel in one body, so this request needs no token
    // from an earlier step.
    QString email;
    QString otp;
    QString password;

    static constexpr const char *typeName = "AuthEmailOtpResetPasswordPost$RequestBody";
    static constexpr auto jsonFields()
    {
        using R = AuthEmailOtpResetPasswordPost_RequestBody;
        return std::make_tuple(jsonField("email", &R::email), jsonField("otp", &R::otp), jsonField("password", &R::password));
    }
    TOVRIK_TRANSFER_RECORD(AuthEmailOtpResetPasswordPost_RequestBody)
};

// The sign-up answer's own user: unlike UserDto, the id is required, the keys run id, email,
// name, image, and emailVerified is required without a default.
struct AuthSignUpEmailPost_Response_User {
    QString id;
    QString email;
    QString name;
    std::optional<QString> image;
    // The initialiser only gives a fresh object a defined value. It does not stand in for a
    // missing key, because the entry in jsonFields() carries no rule for that.
    bool emailVerified = false;
    foundation::DateTime createdAt;
    foundation::DateTime updatedAt;

    static constexpr const char *typeName = "AuthSignUpEmailPost$Response$User";
    static constexpr auto jsonFields()
    {
        using R = AuthSignUpEmailPost_Response_User;
        // email comes before name here, the reverse of UserDto, so the two lists cannot be swapped
        // or shared.
        return std::make_tuple(jsonField("id", &R::id), jsonField("email", &R::email), jsonField("name", &R::name),
                               jsonField("image", &R::image), jsonField("emailVerified", &R::emailVerified),
                               jsonField("createdAt", &R::createdAt), jsonField("updatedAt", &R::updatedAt));
    }
    TOVRIK_TRANSFER_RECORD(AuthSignUpEmailPost_Response_User)
};

struct AuthSignUpEmailPost_Response {
    // An account can be created without a token coming back, so a caller must not take a
    // successful sign-up for a signed-in state; the sign-in answer has a plain token.
    std::optional<QString> token;
    AuthSignUpEmailPost_Response_User user;

    static constexpr const char *typeName = "AuthSignUpEmailPost$Response";
    static constexpr auto jsonFields()
    {
        using R = AuthSignUpEmailPost_Response;
        return std::make_tuple(jsonField("token", &R::token), jsonField("user", &R::user));
    }
    TOVRIK_TRANSFER_RECORD(AuthSignUpEmailPost_Response)
};

struct AuthSignInEmailPost_Response {
    // Has no falseWhenMissing rule, unlike UserDto::emailVerified, so the false here is just the
    // starting value of a new object.
    bool redirect = false;
    QString token;
    // Independent of redirect as far as the types go: redirect may be true while url is empty, so
    // check both before following it.
    std::optional<QString> url;
    UserDto user;

    static constexpr const char *typeName = "AuthSignInEmailPost$Response";
    static constexpr auto jsonFields()
    {
        using R = AuthSignInEmailPost_Response;
        return std::make_tuple(jsonField("redirect", &R::redirect), jsonField("token", &R::token), jsonField("url", &R::url),
                               jsonField("user", &R::user));
    }
    TOVRIK_TRANSFER_RECORD(AuthSignInEmailPost_Response)
};

struct AuthSignOutPost_Response {
    // Has three states. Testing the optional itself only asks whether the key was there: an answer
    // with false still passes "if (success)", so compare the contained value.
    std::optional<bool> success;

    static constexpr const char *typeName = "AuthSignOutPost$Response";
    static constexpr auto jsonFields() { return std::make_tuple(jsonField("success", &AuthSignOutPost_Response::success)); }
    TOVRIK_TRANSFER_RECORD(AuthSignOutPost_Response)
};

// Both parts are plain members, so this record cannot express "no session"; an answer with an
// empty body has to be recognised before it is decoded into this type.
struct AuthGetSessionGet_Response {
    SessionDto session;
    UserDto user;

    static constexpr const char *typeName = "AuthGetSessionGet$Response";
    static constexpr auto jsonFields()
    {
        using R = AuthGetSessionGet_Response;
        return std::make_tuple(jsonField("session", &R::session), jsonField("user", &R::user));
    }
    TOVRIK_TRANSFER_RECORD(AuthGetSessionGet_Response)
};

// The access token the sync service accepts.
struct AuthTokenGet_Response {
    // An answer without a token is still a valid record, so callers need a path for std::nullopt
    // before they hand the token on.
    std::optional<QString> token;

    static constexpr const char *typeName = "AuthTokenGet$Response";
    static constexpr auto jsonFields() { return std::make_tuple(jsonField("token", &AuthTokenGet_Response::token)); }
    TOVRIK_TRANSFER_RECORD(AuthTokenGet_Response)
};

// Has the same shape as the sign-out answer but stays a type of its own, so that typeName tells
// which endpoint's answer a message is about.
struct AuthEmailOtpSendVerificationOtpPost_Response {
    std::optional<bool> success;

    static constexpr const char *typeName = "AuthEmailOtpSendVerificationOtpPost$Response";
    static constexpr auto jsonFields()
    {
        return std::make_tuple(jsonField("success", &AuthEmailOtpSendVerificationOtpPost_Response::success));
    }
    TOVRIK_TRANSFER_RECORD(AuthEmailOtpSendVerificationOtpPost_Response)
};

struct AuthEmailOtpVerifyEmailPost_Response {
    // A plain bool beside a required user: the user is present even when status is false, so its
    // presence does not prove that the verification succeeded.
    bool status = false;
    std::optional<QString> token;
    UserDto user;

    static constexpr const char *typeName = "AuthEmailOtpVerifyEmailPost$Response";
    static constexpr auto jsonFields()
    {
        using R = AuthEmailOtpVerifyEmailPost_Response;
        return std::make_tuple(jsonField("status", &R::status), jsonField("token", &R::token), jsonField("user", &R::user));
    }
    TOVRIK_TRANSFER_RECORD(AuthEmailOtpVerifyEmailPost_Response)
};

struct AuthForgetPasswordEmailOtpPost_Response {
    // As in the other success-only answers, a missing key stays distinct from an explicit false,
    // and the caller decides what absence means.
    std::optional<bool> success;

    static constexpr const char *typeName = "AuthForgetPasswordEmailOtpPost$Response";
    static constexpr auto jsonFields()
    {
        return std::make_tuple(jsonField("success", &AuthForgetPasswordEmailOtpPost_Response::success));
    }
    TOVRIK_TRANSFER_RECORD(AuthForgetPasswordEmailOtpPost_Response)
};

} // namespace tovrik

/*
 * Maps the JSON bodies of the organisation endpoints onto plain aggregates. The key and member
 * pairs a record lists in jsonFields() drive its reading, writing and hash, so a member left off
 * that list would be silently skipped there, while the defaulted equality would still compare it.
 * Reading stops at the first bad field by throwing, so a caller gets a complete record or none. A
 * nested record is held by value and must therefore be defined before the record that contains it.
 */
#pragma once

#include "tovrik/infrastructure/backend/records/transfer_record.h"

// The records of the organisation endpoints: creating and updating an organisation, inviting,
// accepting, removing and re-roling members, and transferring ownership.

namespace tovrik {

// An organisation as the backend describes it (create and update answers). It carries no update time.
struct OrganizationDto {
    // Missing and null both read as nullopt, and toJson then leaves the key out, so a null
    // received is not written back as null.
    std::optional<QString> id;
    QString name;
    QString slug;
    std::optional<QString> logo;
    // Parsed on reading: a non-string throws JsonTypeError and text that is not ISO 8601 throws
    // JsonFormatError. Writing formats the parsed value again instead of repeating the text
    // received.
    foundation::DateTime createdAt;
    // Accepted only as a JSON string; an object under this key throws JsonTypeError.
    std::optional<QString> metadata;
    bool isDefault = false;
    bool doesVerification = false;

    // Goes into error messages and seeds the hash; it is not written to the JSON.
    static constexpr const char *typeName = "OrganizationDto";
    static constexpr auto jsonFields()
    {
        using R = OrganizationDto;
        // This order is the key order of toJson. With the three optionals absent the keys are
        // name, slug, createdAt, isDefault, doesVerification. The falseWhenMissing rule covers
        // only missing or null: a number such as 1 still throws.
        return std::make_tuple(jsonField("id", &R::id), jsonField("name", &R::name), jsonField("slug", &R::slug),
                               jsonField("logo", &R::logo), jsonField("createdAt", &R::createdAt),
                               jsonField("metadata", &R::metadata),
                               jsonField("isDefault", &R::isDefault, FieldRule::falseWhenMissing),
                               jsonField("doesVerification", &R::doesVerification, FieldRule::falseWhenMissing));
    }
    // Adds functions but no data members or constructors, so the record stays an aggregate and
    // positional brace initialisation follows the member order above.
    TOVRIK_TRANSFER_RECORD(OrganizationDto)
};

struct AuthOrganizationCreatePost_RequestBody {
    QString name;
    QString slug;
    // Sent even when false. Unlike the same key in OrganizationDto it has the standard rule, so
    // fromJson throws when it is missing.
    bool doesVerification = false;

    static constexpr const char *typeName = "AuthOrganizationCreatePost$RequestBody";
    static constexpr auto jsonFields()
    {
        using R = AuthOrganizationCreatePost_RequestBody;
        return std::make_tuple(jsonField("name", &R::name), jsonField("slug", &R::slug),
                               jsonField("doesVerification", &R::doesVerification));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationCreatePost_RequestBody)
};

// The changes of an update: only the given fields are sent.
struct AuthOrganizationUpdatePost_RequestBody_Data {
    // Three states: nullopt leaves the setting out of the request, while true and false are both
    // sent. A plain bool could not tell "unchanged" from "turn off".
    std::optional<bool> doesVerification;
    std::optional<QString> name;

    static constexpr const char *typeName = "AuthOrganizationUpdatePost$RequestBody$Data";
    static constexpr auto jsonFields()
    {
        using R = AuthOrganizationUpdatePost_RequestBody_Data;
        // Setting only the name to "New" writes {"name":"New"}; setting neither field writes {}.
        return std::make_tuple(jsonField("doesVerification", &R::doesVerification), jsonField("name", &R::name));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationUpdatePost_RequestBody_Data)
};

struct AuthOrganizationUpdatePost_RequestBody {
    // Written even when it holds no change, as "data":{}, because the nested record itself is not
    // optional.
    AuthOrganizationUpdatePost_RequestBody_Data data;
    QString organizationId;

    static constexpr const char *typeName = "AuthOrganizationUpdatePost$RequestBody";
    static constexpr auto jsonFields()
    {
        using R = AuthOrganizationUpdatePost_RequestBody;
        return std::make_tuple(jsonField("data", &R::data), jsonField("organizationId", &R::organizationId));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationUpdatePost_RequestBody)
};

// `role`: a member role's name ("owner", "admin", "member"); `teamId`: the organisation id again.
struct AuthOrganizationInviteMemberPost_RequestBody {
    QString email;
    // Plain text here: neither reading nor writing compares it with the role names.
    QString role;
    QString organizationId;
    // Not derived from organizationId. The caller fills both; if left unset, this one is sent as
    // an empty string.
    QString teamId;

    static constexpr const char *typeName = "AuthOrganizationInviteMemberPost$RequestBody";
    static constexpr auto jsonFields()
    {
        using R = AuthOrganizationInviteMemberPost_RequestBody;
        return std::make_tuple(jsonField("email", &R::email), jsonField("role", &R::role),
                               jsonField("organizationId", &R::organizationId), jsonField("teamId", &R::teamId));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationInviteMemberPost_RequestBody)
};

struct AuthOrganizationAcceptInvitationPost_RequestBody {
    QString invitationId;

    static constexpr const char *typeName = "AuthOrganizationAcceptInvitationPost$RequestBody";
    static constexpr auto jsonFields()
    {
        // A single field needs no alias for the record type, but must still be wrapped in a tuple
        // because the readers and writers use std::apply.
        return std::make_tuple(jsonField("invitationId", &AuthOrganizationAcceptInvitationPost_RequestBody::invitationId));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationAcceptInvitationPost_RequestBody)
};

struct AuthOrganizationRemoveMemberPost_RequestBody {
    // One key for either form; the text is sent as given, with nothing to mark which form it is.
    QString memberIdOrEmail;
    QString organizationId;

    static constexpr const char *typeName = "AuthOrganizationRemoveMemberPost$RequestBody";
    static constexpr auto jsonFields()
    {
        using R = AuthOrganizationRemoveMemberPost_RequestBody;
        return std::make_tuple(jsonField("memberIdOrEmail", &R::memberIdOrEmail), jsonField("organizationId", &R::organizationId));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationRemoveMemberPost_RequestBody)
};

struct AuthOrganizationUpdateMemberRolePost_RequestBody {
    QString role;
    QString memberId;
    QString organizationId;

    static constexpr const char *typeName = "AuthOrganizationUpdateMemberRolePost$RequestBody";
    static constexpr auto jsonFields()
    {
        using R = AuthOrganizationUpdateMemberRolePost_RequestBody;
        // All three are required, so an unset one is written as "" and not dropped.
        return std::make_tuple(jsonField("role", &R::role), jsonField("memberId", &R::memberId),
                               jsonField("organizationId", &R::organizationId));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationUpdateMemberRolePost_RequestBody)
};

struct TransferOwnershipDto {
    QString organizationId;
    QString newOwnerMemberId;

    static constexpr const char *typeName = "TransferOwnershipDto";
    static constexpr auto jsonFields()
    {
        return std::make_tuple(jsonField("organizationId", &TransferOwnershipDto::organizationId),
                               jsonField("newOwnerMemberId", &TransferOwnershipDto::newOwnerMemberId));
    }
    TOVRIK_TRANSFER_RECORD(TransferOwnershipDto)
};

// The invitation made; its times stay text.
struct AuthOrganizationInviteMemberPost_Response {
    QString id;
    QString email;
    QString role;
    QString organizationId;
    QString inviterId;
    QString status;
    // Unlike OrganizationDto::createdAt this is not parsed, so a malformed time does not fail the
    // read and the text is written back unchanged.
    QString expiresAt;
    QString createdAt;

    static constexpr const char *typeName = "AuthOrganizationInviteMemberPost$Response";
    static constexpr auto jsonFields()
    {
        using R = AuthOrganizationInviteMemberPost_Response;
        return std::make_tuple(jsonField("id", &R::id), jsonField("email", &R::email), jsonField("role", &R::role),
                               jsonField("organizationId", &R::organizationId), jsonField("inviterId", &R::inviterId),
                               jsonField("status", &R::status), jsonField("expiresAt", &R::expiresAt),
                               jsonField("createdAt", &R::createdAt));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationInviteMemberPost_Response)
};

// Both values are kept exactly as decoded.
struct AuthOrganizationAcceptInvitationPost_Response {
    // Takes any JSON type, since the field lacks the jsonObject rule; null or a missing key gives
    // nullopt.
    std::optional<foundation::OrderedJson> invitation;
    std::optional<foundation::OrderedJson> member;

    static constexpr const char *typeName = "AuthOrganizationAcceptInvitationPost$Response";
    static constexpr auto jsonFields()
    {
        using R = AuthOrganizationAcceptInvitationPost_Response;
        return std::make_tuple(jsonField("invitation", &R::invitation), jsonField("member", &R::member));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationAcceptInvitationPost_Response)
};

// Has the same fields as the member in the role update answer, but is a distinct type whose name
// gives its hash a different seed.
struct AuthOrganizationRemoveMemberPost_Response_Member {
    QString id;
    QString userId;
    QString organizationId;
    QString role;

    static constexpr const char *typeName = "AuthOrganizationRemoveMemberPost$Response$Member";
    static constexpr auto jsonFields()
    {
        using R = AuthOrganizationRemoveMemberPost_Response_Member;
        return std::make_tuple(jsonField("id", &R::id), jsonField("userId", &R::userId),
                               jsonField("organizationId", &R::organizationId), jsonField("role", &R::role));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationRemoveMemberPost_Response_Member)
};

struct AuthOrganizationRemoveMemberPost_Response {
    AuthOrganizationRemoveMemberPost_Response_Member member;

    static constexpr const char *typeName = "AuthOrganizationRemoveMemberPost$Response";
    static constexpr auto jsonFields()
    {
        // Without the key, the error names this record and "member"; with null, it names the
        // nested record and says it must be a JSON object.
        return std::make_tuple(jsonField("member", &AuthOrganizationRemoveMemberPost_Response::member));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationRemoveMemberPost_Response)
};

struct AuthOrganizationUpdateMemberRolePost_Response_Member {
    QString id;
    QString userId;
    QString organizationId;
    QString role;

    static constexpr const char *typeName = "AuthOrganizationUpdateMemberRolePost$Response$Member";
    static constexpr auto jsonFields()
    {
        using R = AuthOrganizationUpdateMemberRolePost_Response_Member;
        return std::make_tuple(jsonField("id", &R::id), jsonField("userId", &R::userId),
                               jsonField("organizationId", &R::organizationId), jsonField("role", &R::role));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationUpdateMemberRolePost_Response_Member)
};

struct AuthOrganizationUpdateMemberRolePost_Response {
    AuthOrganizationUpdateMemberRolePost_Response_Member member;

    static constexpr const char *typeName = "AuthOrganizationUpdateMemberRolePost$Response";
    static constexpr auto jsonFields()
    {
        // The nested member is read by its own jsonFields(), so one missing key inside it fails
        // the whole answer.
        return std::make_tuple(jsonField("member", &AuthOrganizationUpdateMemberRolePost_Response::member));
    }
    TOVRIK_TRANSFER_RECORD(AuthOrganizationUpdateMemberRolePost_Response)
};

struct TransferOwnershipResponseDto {
    // The default serves records built in code. An answer without this key throws instead of
    // reading as false.
    bool success = false;

    static constexpr const char *typeName = "TransferOwnershipResponseDto";
    static constexpr auto jsonFields() { return std::make_tuple(jsonField("success", &TransferOwnershipResponseDto::success)); }
    TOVRIK_TRANSFER_RECORD(TransferOwnershipResponseDto)
};

} // namespace tovrik

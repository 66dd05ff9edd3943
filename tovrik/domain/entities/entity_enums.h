#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Enumerations of the register's entities.

// The three label trees.
enum class LabelType { location, type, tag };
template <>
struct EnumInfo<LabelType> {
    static constexpr const char *typeName = "LabelType";
    static constexpr std::array<const char *, 3> names{"location", "type", "tag"};
};

// independent: one piece with its own code; shared: one entry and one code for `count` pieces.
enum class ItemInstancesType { independent, shared };
template <>
struct EnumInfo<ItemInstancesType> {
    static constexpr const char *typeName = "ItemInstancesType";
    static constexpr std::array<const char *, 2> names{"independent", "shared"};
};

// Role of a member, in this order of rank.
enum class MemberRole { owner, admin, member };
template <>
struct EnumInfo<MemberRole> {
    static constexpr const char *typeName = "MemberRole";
    static constexpr std::array<const char *, 3> names{"owner", "admin", "member"};
};

// State of an invitation.
enum class InvitationStatus { pending, accepted, rejected, expired };
template <>
struct EnumInfo<InvitationStatus> {
    static constexpr const char *typeName = "InvitationStatus";
    static constexpr std::array<const char *, 4> names{"pending", "accepted", "rejected", "expired"};
};

} // namespace tovrik

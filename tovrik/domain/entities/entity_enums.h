#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Enumerations of the register's entities.

// The three label trees.
ORDOVA_ENUM(LabelType, location, type, tag);

// independent: one piece with its own code; shared: one entry and one code for `count` pieces.
ORDOVA_ENUM(ItemInstancesType, independent, shared);

// Role of a member, in this order of rank.
ORDOVA_ENUM(MemberRole, owner, admin, member);

// State of an invitation.
ORDOVA_ENUM(InvitationStatus, pending, accepted, rejected, expired);

} // namespace tovrik

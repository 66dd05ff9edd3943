#pragma once

#include "tovrik/domain/entities/entity_enums.h"

#include <QString>

namespace tovrik {

class Translations;

namespace MemberRoleUIExtension {
// "Owner", "Administrator", "Member".
QString getTitle(MemberRole role, const Translations &t);
} // namespace MemberRoleUIExtension

} // namespace tovrik

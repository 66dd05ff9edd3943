/*
 * Maps a member's role to its translated name; a value outside the three named roles reads as the
 * plain member's.
 */
#include "tovrik/presentation/extensions/member_role_ui_extension.h"

#include "tovrik/i18n/translations.h"

namespace tovrik {

QString MemberRoleUIExtension::getTitle(MemberRole role, const Translations &t)
{
    switch (role) {
    case MemberRole::owner: return t.roleOwner();
    case MemberRole::admin: return t.roleAdmin();
    case MemberRole::member: return t.roleMember();
    }
    return t.roleMember();
}

} // namespace tovrik

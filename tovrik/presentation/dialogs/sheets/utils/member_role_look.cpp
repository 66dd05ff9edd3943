/*
 * Maps a member role to its texts, icon and colour, one function for each aspect. The texts are
 * returned unresolved and the colour is taken from the scheme passed in, so neither is tied to one
 * language or theme here.
 */
#include "tovrik/presentation/dialogs/sheets/utils/member_role_look.h"

#include "tovrik/presentation/extensions/member_role_ui_extension.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

namespace tovrik::MemberRoleLook {

tovrik_ui::UiText title(MemberRole role)
{
    return localised([role](const Translations &t) { return MemberRoleUIExtension::getTitle(role, t); });
}

tovrik_ui::UiText description(MemberRole role)
{
    switch (role) {
    case MemberRole::owner: return localised(&Translations::roleOwnerDescription);
    case MemberRole::admin: return localised(&Translations::roleAdminDescription);
    // The member case leaves the switch for the return below, which also serves a value outside
    // the enumerators. With no default label, compilers can warn when a new role is not handled.
    case MemberRole::member: break;
    }
    return localised(&Translations::roleMemberDescription);
}

tovrik_ui::IconData icon(MemberRole role)
{
    switch (role) {
    case MemberRole::owner: return screen_icons::crown; // "crown"
    case MemberRole::admin: return screen_icons::shieldCheck; // "shield-check"
    case MemberRole::member: break;
    }
    return screen_icons::user; // "user"
}

// Takes the scheme as a parameter, so a caller must ask again when the scheme changes.
QColor color(MemberRole role, const tovrik_ui::CustomColorScheme &scheme)
{
    switch (role) {
    case MemberRole::owner: return scheme.yellow;
    case MemberRole::admin: return scheme.orange;
    case MemberRole::member: break;
    }
    return scheme.green;
}

} // namespace tovrik::MemberRoleLook

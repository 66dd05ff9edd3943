#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QColor>

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// How the role sheets show a role: its title ("Owner", "Administrator", "Member"), what it may
// do, its icon and its colour.
namespace MemberRoleLook {
tovrik_ui::UiText title(MemberRole role);
tovrik_ui::UiText description(MemberRole role);
tovrik_ui::IconData icon(MemberRole role);
QColor color(MemberRole role, const tovrik_ui::CustomColorScheme &scheme);
} // namespace MemberRoleLook

} // namespace tovrik

#pragma once

#include "tovrik/application/services/changelog_change_category.h"

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QColor>

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// How the history screens show a change category: the card's title, icon and colour, and the
// recent-changes list's verb, icon and colour.
struct ChangelogCategoryStyle {
    tovrik_ui::UiText title;
    tovrik_ui::IconData cardIcon;
    QColor cardColor;
    tovrik_ui::UiText verb;
    tovrik_ui::IconData listIcon;
    QColor listColor;
};

ChangelogCategoryStyle changelogCategoryStyle(ChangelogChangeCategory category, const tovrik_ui::CustomColorScheme &scheme);

} // namespace tovrik

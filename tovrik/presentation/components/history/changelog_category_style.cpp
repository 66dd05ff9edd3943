#include "tovrik/presentation/components/history/changelog_category_style.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/localised.h"

#include "tovrik_ui/theme/custom_color_scheme.h"

namespace tovrik {

ChangelogCategoryStyle changelogCategoryStyle(ChangelogChangeCategory category, const tovrik_ui::CustomColorScheme &scheme)
{
    using T = Translations;
    const QColor red = QColor::fromRgba(0xFFCD4266), green = QColor::fromRgba(0xFF42AF8B), pink = QColor::fromRgba(0xFFEA4691),
                 orange = QColor::fromRgba(0xFFE49329), yellow = QColor::fromRgba(0xFFF9DA47);
    switch (category) {
    case ChangelogChangeCategory::deletion:
        return {localised(&T::changelogCategoryDeletion), 0xE4A6, red, localised(&T::changelogActionDeleted), 0xE4A6, red};
    case ChangelogChangeCategory::creation:
        return {localised(&T::changelogCategoryCreation), 0xE6A2, scheme.accent, localised(&T::changelogActionAdded), 0xE3D4, green};
    case ChangelogChangeCategory::printing:
        return {localised(&T::changelogPrinting), 0xE3DC, pink, localised(&T::changelogPrinting), 0xE3DC, pink};
    case ChangelogChangeCategory::location:
        return {localised(&T::changelogCategoryLocation), 0xE316, scheme.accent, localised(&T::changelogActionMoved), 0xE316, orange};
    case ChangelogChangeCategory::type:
        return {localised(&T::changelogCategoryType), 0xE478, pink, localised(&T::changelogActionChangedType), 0xE478, pink};
    case ChangelogChangeCategory::count:
        return {localised(&T::changelogCategoryCount), 0xE3D8, orange, localised(&T::changelogActionChangedCount), 0xE2A2, orange};
    case ChangelogChangeCategory::verification:
        return {localised(&T::changelogCategoryVerification), 0xE184, green, localised(&T::changelogActionVerified), 0xE182, green};
    case ChangelogChangeCategory::expiration:
        return {localised(&T::changelogCategoryExpiration), 0xE108, orange, localised(&T::changelogActionChangedExpiration), 0xE108, yellow};
    case ChangelogChangeCategory::tags:
        return {localised(&T::changelogCategoryTags), 0xE47A, pink, localised(&T::changelogActionChangedTags), 0xE478, pink};
    case ChangelogChangeCategory::other:
        break;
    }
    return {localised(&T::changelogCategoryOther), 0xE34A, yellow, localised(&T::changelogActionEdited), 0xE3B4, pink};
}

} // namespace tovrik

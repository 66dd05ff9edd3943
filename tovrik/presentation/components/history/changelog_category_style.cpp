#include "tovrik/presentation/components/history/changelog_category_style.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/history/history_icons.h"
#include "tovrik/presentation/components/item/item_icons.h"
#include "tovrik/presentation/localised.h"

#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

namespace tovrik {

ChangelogCategoryStyle changelogCategoryStyle(ChangelogChangeCategory category, const tovrik_ui::CustomColorScheme &scheme)
{
    using T = Translations;
    const QColor red = scheme.red, green = scheme.green, pink = scheme.purple, orange = scheme.orange, yellow = scheme.yellow;
    switch (category) {
    case ChangelogChangeCategory::deletion:
        return {localised(&T::changelogCategoryDeletion), ItemIcons::trash, red, localised(&T::changelogActionDeleted), ItemIcons::trash, red};
    case ChangelogChangeCategory::creation:
        return {localised(&T::changelogCategoryCreation), history_icons::sparkle, scheme.accent, localised(&T::changelogActionAdded), CIcons::plus, green};
    case ChangelogChangeCategory::printing:
        return {localised(&T::changelogPrinting), ItemIcons::printer, pink, localised(&T::changelogPrinting), ItemIcons::printer, pink};
    case ChangelogChangeCategory::location:
        return {localised(&T::changelogCategoryLocation), ItemIcons::location, scheme.accent, localised(&T::changelogActionMoved), ItemIcons::location, orange};
    case ChangelogChangeCategory::type:
        return {localised(&T::changelogCategoryType), ItemIcons::tag, pink, localised(&T::changelogActionChangedType), ItemIcons::tag, pink};
    case ChangelogChangeCategory::count:
        return {localised(&T::changelogCategoryCount), history_icons::plusMinus, orange, localised(&T::changelogActionChangedCount), history_icons::hash, orange};
    case ChangelogChangeCategory::verification:
        return {localised(&T::changelogCategoryVerification), history_icons::checkCircle, green, localised(&T::changelogActionVerified), CIcons::check, green};
    case ChangelogChangeCategory::expiration:
        return {localised(&T::changelogCategoryExpiration), ItemIcons::calendar, orange, localised(&T::changelogActionChangedExpiration), ItemIcons::calendar, yellow};
    case ChangelogChangeCategory::tags:
        return {localised(&T::changelogCategoryTags), history_icons::tagSimple, pink, localised(&T::changelogActionChangedTags), ItemIcons::tag, pink};
    case ChangelogChangeCategory::other:
        break;
    }
    return {localised(&T::changelogCategoryOther), history_icons::noteBlank, yellow, localised(&T::changelogActionEdited), ItemIcons::modified, pink};
}

} // namespace tovrik

/*
 * Maps a change category to the texts, icons and colours that the history screens draw. Each case
 * fills one style by position: first the three members for the card, then the three for the
 * recent-changes list. The colours are copied out of the given scheme, so a style has to be built
 * again when the scheme changes.
 */
#include "tovrik/presentation/components/history/changelog_category_style.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"

#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

namespace tovrik {

// The initialisers follow the member order of ChangelogCategoryStyle, and the two halves have the
// same types, so swapping them still compiles. The halves may differ on purpose: a creation is a
// sparkle in the accent colour on its card but a green plus in the list.
ChangelogCategoryStyle changelogCategoryStyle(ChangelogChangeCategory category, const tovrik_ui::CustomColorScheme &scheme)
{
    using T = Translations;
    // What is called pink here is the scheme's purple.
    const QColor red = scheme.red, green = scheme.green, pink = scheme.purple, orange = scheme.orange, yellow = scheme.yellow;
    switch (category) {
    case ChangelogChangeCategory::deletion:
        return {localised(&T::changelogCategoryDeletion), screen_icons::trash, red, localised(&T::changelogActionDeleted), screen_icons::trash, red};
    case ChangelogChangeCategory::creation:
        return {localised(&T::changelogCategoryCreation), screen_icons::sparkle, scheme.accent, localised(&T::changelogActionAdded), tovrik_ui::CIcons::plus, green};
    case ChangelogChangeCategory::printing:
        return {localised(&T::changelogPrinting), screen_icons::printer, pink, localised(&T::changelogPrinting), screen_icons::printer, pink};
    case ChangelogChangeCategory::location:
        return {localised(&T::changelogCategoryLocation), tovrik_ui::CIcons::mapPin, scheme.accent, localised(&T::changelogActionMoved), tovrik_ui::CIcons::mapPin, orange};
    case ChangelogChangeCategory::type:
        return {localised(&T::changelogCategoryType), tovrik_ui::CIcons::tag, pink, localised(&T::changelogActionChangedType), tovrik_ui::CIcons::tag, pink};
    case ChangelogChangeCategory::count:
        return {localised(&T::changelogCategoryCount), screen_icons::plusMinus, orange, localised(&T::changelogActionChangedCount), tovrik_ui::CIcons::hash, orange};
    case ChangelogChangeCategory::verification:
        return {localised(&T::changelogCategoryVerification), screen_icons::checkCircle, green, localised(&T::changelogActionVerified), tovrik_ui::CIcons::check, green};
    case ChangelogChangeCategory::expiration:
        return {localised(&T::changelogCategoryExpiration), screen_icons::calendar, orange, localised(&T::changelogActionChangedExpiration), screen_icons::calendar, yellow};
    case ChangelogChangeCategory::tags:
        return {localised(&T::changelogCategoryTags), screen_icons::tagSimple, pink, localised(&T::changelogActionChangedTags), tovrik_ui::CIcons::tag, pink};
    // Leaves the switch for the return below it, which also serves a value outside the enum. With
    // no default label, compilers can warn when a new category has no case.
    case ChangelogChangeCategory::other:
        break;
    }
    return {localised(&T::changelogCategoryOther), screen_icons::noteBlank, yellow, localised(&T::changelogActionEdited), screen_icons::pencilSimple, pink};
}

} // namespace tovrik

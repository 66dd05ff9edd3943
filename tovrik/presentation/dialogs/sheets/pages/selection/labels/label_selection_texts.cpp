/*
 * Chooses the texts and the bar height of a labels selection from the label kind and the item
 * context. The kind is mapped to a Translations member in one place, byType, which the other
 * functions call with their three candidates.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_texts.h"

#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/localised.h"

namespace tovrik::LabelSelectionTexts {

namespace {

using Read = QString (Translations::*)() const;

tovrik_ui::UiText byType(LabelType type, Read location, Read typeText, Read tag)
{
    switch (type) {
    case LabelType::location:
        return localised(location);
    case LabelType::type:
        return localised(typeText);
    case LabelType::tag:
        return localised(tag);
    }
    // Reached only by a value outside the three enumerators, which is then treated as a location.
    return localised(location);
}

} // namespace

tovrik_ui::UiText title(const LabelSelectionConfig &config)
{
    if (config.title)
        return *config.title;
    const LabelType type = config.labelType;
    // The choose text needs all three signs of a context to be missing; a creation without any
    // name still gets the add text below.
    if (!config.contextItemName && !config.contextItemNames && !config.isCreation) {
        return localised([type, multi = config.multiSelect](const Translations &t) {
            return LabelTypeTranslations::labelTypeChoose(t, type, multi);
        });
    }
    if (config.isCreation)
        return byType(type, &Translations::addLocation, &Translations::addType, &Translations::addTags);
    return byType(type, &Translations::editLocation, &Translations::editType, &Translations::editTags);
}

tovrik_ui::UiText subtitlePrefix(const LabelSelectionConfig &config)
{
    if (config.isCreation)
        return byType(config.labelType, &Translations::addLocationFor, &Translations::addTypeFor, &Translations::addTagsFor);
    return byType(config.labelType, &Translations::chooseNewLocationFor, &Translations::chooseNewTypeFor, &Translations::editTagsFor);
}

tovrik_ui::UiText emptyText(LabelType type)
{
    return byType(type, &Translations::locationEmptyState, &Translations::typeEmptyState, &Translations::tagEmptyState);
}

tovrik_ui::UiText searchHint(LabelType type)
{
    return byType(type, &Translations::searchLocations, &Translations::searchTypes, &Translations::searchTags);
}

int navBarHeight(const LabelSelectionConfig &config)
{
    // Tested first, because a list of four names also meets the next condition. Three names give
    // 96, four give 112; a list that is present but empty still gives 96.
    if (config.contextItemNames && config.contextItemNames->size() >= 4)
        return 112;
    if (config.contextItemName || config.contextItemNames)
        return 96;
    return 72;
}

} // namespace tovrik::LabelSelectionTexts

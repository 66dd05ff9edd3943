/*
 * Picks the subtitle of a selection from the config's item context, as a text resolved later
 * against the current table.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_subtitle.h"

#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_texts.h"
#include "tovrik/presentation/localised.h"

namespace tovrik::LabelSelectionSubtitle {

std::optional<tovrik_ui::UiText> contextual(const LabelSelectionConfig &config)
{
    if (!config.hasContext())
        return std::nullopt;
    const tovrik_ui::UiText prefix = LabelSelectionTexts::subtitlePrefix(config);
    // A list of names comes before the other cases: "Add location for" with Lamp and Desk reads
    // "Add location for Lamp, Desk". An empty list falls through to them.
    if (const auto names = config.truncatedItemNames(); names && !names->isEmpty())
        return tovrik_ui::UiText(tovrik_ui::UiText::Read([prefix, names = *names](const tovrik_ui::TextTable &t) {
            return prefix.resolve(t) + u' ' + names.join(QStringLiteral(", "));
        }));
    // A new item without a name yet gets a general text, since the prefix would have nothing to
    // follow it.
    if (config.isCreation && !config.contextItemName)
        return localised(&Translations::selectForNewItem);
    if (const auto name = config.truncatedItemName())
        return tovrik_ui::UiText(tovrik_ui::UiText::Read([prefix, name = *name](const tovrik_ui::TextTable &t) {
            return prefix.resolve(t) + u' ' + name;
        }));
    return std::nullopt;
}

} // namespace tovrik::LabelSelectionSubtitle

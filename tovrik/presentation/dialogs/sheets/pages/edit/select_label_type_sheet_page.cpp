/*
 * Offers the kinds of label as options and passes the confirmed one to `onTypeSelected`. The page
 * has no layout of its own: it fills an OptionSelectionConfig and lets the generic option page
 * build from it. The marked kind lives in selectedLabelTypeProvider, which a tap writes and the
 * page watches, so a tap alone redraws the mark and only confirming reports the choice.
 */
#include "tovrik/presentation/dialogs/sheets/pages/edit/select_label_type_sheet_page.h"

#include "tovrik/presentation/dialogs/sheets/pages/generic/generic_option_selection_page.h"
#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik_ui/constants/c_icons.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

IconData iconOf(LabelType type)
{
    switch (type) {
    case LabelType::location:
        return screen_icons::house;
    case LabelType::type:
        return screen_icons::laptop;
    case LabelType::tag:
        return CIcons::tag;
    }
    // Reached only by a value outside the kinds above; it keeps every path returning an icon.
    return screen_icons::house;
}

} // namespace

SelectLabelTypeSheetPage::SelectLabelTypeSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                   std::function<void(LabelType)> onTypeSelected)
    : SheetPageI(colorScheme, canBack, std::move(onClose)), m_onTypeSelected(std::move(onTypeSelected))
{
}

PagedSheetPage SelectLabelTypeSheetPage::build(foundation::ProviderContainer &container) const
{
    OptionSelectionConfig<LabelType> config;
    config.title = localised(&Translations::chooseWhatToEdit);
    // The order here is the order on the page and also sets the object names: location is
    // "option0", type "option1" and tag "option2".
    config.options = {LabelType::location, LabelType::type, LabelType::tag};
    config.optionTitle = [](const LabelType &type) {
        // The kind is captured by value because the text is resolved later, in the page's
        // language, when the reference passed in may no longer be valid.
        return localised([type](const Translations &t) { return LabelTypeTranslations::labelTypeSingular(t, type); });
    };
    config.optionIcon = [](const LabelType &type) { return iconOf(type); };
    config.selectedValue = [](ViewRef &ref) { return ref.watch(selectedLabelTypeProvider); };
    config.onOptionTapped = [](foundation::ProviderContainer &scope, const LabelType &type) { scope.notifier(selectedLabelTypeProvider).select(type); };
    config.onConfirm = [onSelected = m_onTypeSelected](const LabelType &type, QWidget *, foundation::ProviderContainer &) {
        // An empty callback is allowed; confirming then does nothing.
        if (onSelected)
            onSelected(type);
    };
    return GenericOptionSelectionPage<LabelType>(colorScheme(), canBack(), onClose(), config).build(container);
}

} // namespace tovrik

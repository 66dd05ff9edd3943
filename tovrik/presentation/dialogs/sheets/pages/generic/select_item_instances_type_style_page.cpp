/*
 * Asks how several instances of an item are identified and reports the confirmed type through
 * `onSelected`. It configures the generic option page, with the selection kept in the item
 * creation state that CreationStateBindings reads and writes. The page's initial type has to reach
 * that state first, so its write is scheduled from the same callback that watches the selection.
 * Taps then update the state at once, before anything is confirmed.
 */
#include "tovrik/presentation/dialogs/sheets/pages/generic/select_item_instances_type_style_page.h"

#include "tovrik/presentation/components/create_items/creation_state_bindings.h"
#include "tovrik/presentation/dialogs/sheets/pages/generic/generic_option_selection_page.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/extensions/item_multiple_identification_type_x.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Only the shared type gets the stack; any other value gets the QR code.
IconData iconOf(ItemInstancesType type)
{
    return type == ItemInstancesType::shared ? screen_icons::stack : screen_icons::qrCode;
}

} // namespace

SelectItemInstancesTypeStylePage::SelectItemInstancesTypeStylePage(const CustomColorScheme &colorScheme, bool canBack,
                                                                   std::function<void()> onClose, ItemInstancesType initialType,
                                                                   std::optional<QString> contextItemName,
                                                                   std::optional<QString> subtitlePrefix,
                                                                   std::function<void(ItemInstancesType)> onSelected,
                                                                   std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_initialType(initialType),
      m_contextItemName(std::move(contextItemName)), m_subtitlePrefix(std::move(subtitlePrefix)), m_onSelected(std::move(onSelected))
{
}

PagedSheetPage SelectItemInstancesTypeStylePage::build(foundation::ProviderContainer &container) const
{
    // Copied to a local so that the write below captures the value and not the page, which may be
    // gone when it runs.
    const ItemInstancesType initialType = m_initialType;
    // Only prepared here: build changes no state itself, and the write waits until a view asks for
    // the selection.
    const InitialWrite initial([initialType](foundation::ProviderContainer &c) { CreationStateBindings::updateItemInstancesType(c, initialType); });

    OptionSelectionConfig<ItemInstancesType> config;
    config.title = localised(&Translations::dialogIdentificationTitle);
    config.options = options();
    config.optionTitle = [](const ItemInstancesType &type) {
        return localised([type](const Translations &t) { return ItemMultipleIdentificationTypeX::title(type, t); });
    };
    config.optionIcon = [](const ItemInstancesType &type) { return iconOf(type); };
    config.headerSuffixBuilder = [](ViewRef &) { return QList<QWidget *>{}; };
    // The style is passed as a function of the scheme, so the subtitle takes its colours from the
    // scheme it is drawn with. The generic page falls back to a plain subtitle only when this
    // gives none, and no plain one is configured.
    config.optionRichSubtitle = [](const ItemInstancesType &type) -> std::optional<TextSpanBuilder> {
        return ItemMultipleIdentificationTypeX::richSubtitle(type, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); });
    };
    // The generic page calls this for the option list and again for the action bar, on every
    // rebuild of either, so the same InitialWrite is scheduled repeatedly and has to cope with
    // that. Scheduling comes before the watch so that the initial type is on its way when the
    // state is first read.
    config.selectedValue = [initial](ViewRef &ref) {
        initial.schedule(ref);
        return CreationStateBindings::watchInstancesType(ref);
    };
    // A tap changes the creation state itself, so leaving the page without confirming doesn't undo
    // it; `onSelected` is simply not called.
    config.onOptionTapped = [](foundation::ProviderContainer &c, const ItemInstancesType &type) {
        CreationStateBindings::updateItemInstancesType(c, type);
    };
    config.onConfirm = [onSelected = m_onSelected](const ItemInstancesType &type, QWidget *, foundation::ProviderContainer &) {
        if (onSelected)
            onSelected(type);
    };
    // These feed the generic page's subtitle, and its bar grows taller when they amount to a
    // context.
    config.contextItemName = m_contextItemName;
    config.subtitlePrefix = m_subtitlePrefix;
    config.isCreation = false;
    // The back override is passed on because the generic page, not this one, builds the header.
    // The config is moved, so it must be complete by this point.
    return GenericOptionSelectionPage<ItemInstancesType>(colorScheme(), canBack(), onClose(), std::move(config), onBackOverride()).build(container);
}

} // namespace tovrik

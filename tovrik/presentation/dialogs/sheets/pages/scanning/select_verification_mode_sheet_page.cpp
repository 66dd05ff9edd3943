/*
 * Asks how the items of a verification round are to be chosen and hands the answer to a callback.
 * The marked mode lives in verificationSelectionModeProvider: a tap writes it there and
 * selectedValue reads it back. The page itself neither starts a round nor opens the next page, so
 * what follows is decided by whoever passed the callback.
 */
#include "tovrik/presentation/dialogs/sheets/pages/scanning/select_verification_mode_sheet_page.h"

#include "tovrik/presentation/dialogs/sheets/pages/generic/generic_option_selection_page.h"
#include "tovrik/presentation/extensions/scanning_mode_x.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/scanning_mode_providers.h"

namespace tovrik {

using namespace tovrik_ui;

// Passes no back override to the base, and keeps only the callback for the confirmed mode.
SelectVerificationModeSheetPage::SelectVerificationModeSheetPage(const CustomColorScheme &colorScheme, bool canBack,
                                                                 std::function<void()> onClose,
                                                                 std::function<void(VerificationSelectionMode)> onSelected)
    : SheetPageI(colorScheme, canBack, std::move(onClose)), m_onSelected(std::move(onSelected))
{
}

PagedSheetPage SelectVerificationModeSheetPage::build(foundation::ProviderContainer &container) const
{
    using Mode = VerificationSelectionMode;
    OptionSelectionConfig<Mode> config;
    config.title = localised(&Translations::selectVerificationMode);
    config.options = {Mode::filterBased, Mode::manualSelection};
    config.optionTitle = [](const Mode &mode) { return VerificationSelectionModeX::title(mode); };
    config.optionSubtitle = [](const Mode &mode) { return VerificationSelectionModeX::subtitle(mode); };
    config.optionIcon = [](const Mode &mode) { return VerificationSelectionModeX::icon(mode); };
    config.selectedValue = [](ViewRef &ref) { return ref.watch(verificationSelectionModeProvider); };
    config.onOptionTapped = [](foundation::ProviderContainer &scope, const Mode &mode) {
        scope.notifier(verificationSelectionModeProvider).select(mode);
    };
    // The view and the container go unused here, because the callback brings what it needs. It is
    // copied in, as confirming happens after build has returned, and an empty one makes confirming
    // do nothing.
    config.onConfirm = [onSelected = m_onSelected](const Mode &mode, QWidget *, foundation::ProviderContainer &) {
        if (onSelected)
            onSelected(mode);
    };
    return GenericOptionSelectionPage<Mode>(colorScheme(), canBack(), onClose(), config).build(container);
}

} // namespace tovrik

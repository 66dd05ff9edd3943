/*
 * Sets up a generic option page with two modes and decides where confirming leads. A tap only
 * stores the mode in scanningModeProvider, which selectedValue watches, so the mark follows the
 * provider and the page keeps no selection of its own. Confirming either leaves the sheet for a
 * camera page or pushes the question of how to choose the items, whose answer goes on to
 * ScanningStartFlow::chooseItems.
 */
#include "tovrik/presentation/dialogs/sheets/pages/scanning/select_scanning_mode_sheet_page.h"

#include "tovrik/application/services/verification_state_notifier.h"
#include "tovrik/presentation/dialogs/sheets/pages/generic/generic_option_selection_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/scanning_start_flow.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/select_verification_mode_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/extensions/scanning_mode_x.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/scanning_mode_providers.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

PagedSheetPage SelectScanningModeSheetPage::build(foundation::ProviderContainer &container) const
{
    OptionSelectionConfig<ScanningMode> config;
    config.title = localised(&Translations::selectScanningMode);
    config.options = {ScanningMode::scan, ScanningMode::verify};
    config.optionTitle = [](const ScanningMode &mode) { return ScanningModeX::title(mode); };
    config.optionSubtitle = [](const ScanningMode &mode) { return ScanningModeX::subtitle(mode); };
    config.optionIcon = [](const ScanningMode &mode) { return ScanningModeX::icon(mode); };
    config.selectedValue = [](ViewRef &ref) {
        // Watched while the page shows, so that the stored round is at hand when "Choose" asks.
        ref.watch(verificationStateProvider.select([](const VerificationState &round) { return round.hasActiveSession(); }));
        // This is the mode the page marks; the result of the watch above is dropped on purpose, as
        // only the watching matters.
        return ref.watch(scanningModeProvider);
    };
    config.onOptionTapped = [](foundation::ProviderContainer &scope, const ScanningMode &mode) { scope.notifier(scanningModeProvider).select(mode); };
    config.onConfirm = [close = onClose()](const ScanningMode &mode, QWidget *view, foundation::ProviderContainer &scope) {
        if (mode == ScanningMode::scan) {
            ScanningStartFlow::openCameraPage(view, close, EditScanningRoute());
            return;
        }
        // Asked at the moment of confirming, so a round that already exists is continued and no
        // new choice of items is offered.
        if (scope.read(verificationStateProvider).hasActiveSession()) {
            ScanningStartFlow::openCameraPage(view, close, VerifyScanningRoute());
            return;
        }
        // References are enough for this builder as long as it runs within the push; the callback
        // made inside it runs later and so takes its own copy of close.
        SheetFrame::push(view, [&close, &scope](const SheetOpening &opening) {
            // Held weakly, since the answer comes at some later time and the sheet may have been
            // closed by then; the choice is then ignored.
            const QPointer<PagedModalSheet> target = PagedModalSheet::of(opening.sheet);
            return SelectVerificationModeSheetPage(opening.colorScheme, true, close, [target, close](VerificationSelectionMode chosen) {
                       if (target)
                           ScanningStartFlow::chooseItems(target, close, chosen);
                   }).build(scope);
        });
    };
    return GenericOptionSelectionPage<ScanningMode>(colorScheme(), canBack(), onClose(), config).build(container);
}

} // namespace tovrik

/*
 * Sets up the generic option page for choosing how an exported PDF is passed on. The choice lives
 * in printingExportingStyleProvider: a tap writes it there, the marked option is read from there,
 * and confirming hands the style to m_onSelected. The result is the generic page with its id
 * replaced.
 */
#include "tovrik/presentation/printing/sheet/select_printing_exporting_style_sheet_page.h"

#include "tovrik/presentation/dialogs/sheets/pages/generic/generic_option_selection_page.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/screen/run.h"

#include "foundation/unit.h"

namespace tovrik {

using namespace tovrik_ui;

SelectPrintingExportingStyleSheetPage::SelectPrintingExportingStyleSheetPage(const CustomColorScheme &colorScheme, bool canBack,
                                                                             std::function<void()> onClose, OnSelected onSelected,
                                                                             std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_onSelected(std::move(onSelected))
{
}

PagedSheetPage SelectPrintingExportingStyleSheetPage::build(foundation::ProviderContainer &container) const
{
    OptionSelectionConfig<PrintingExportingStyle> config;
    config.title = localised(&Translations::selectPrintingExportingStyle);
    config.options = {PrintingExportingStyle::saveToDevice, PrintingExportingStyle::share};
    config.optionTitle = [](PrintingExportingStyle style) {
        return localised([style](const Translations &t) { return printingExportingStyleTitle(style, t); });
    };
    // Any style other than share gets the download icon, so a style added to the options needs a
    // case of its own here.
    config.optionIcon = [](PrintingExportingStyle style) { return style == PrintingExportingStyle::share ? screen_icons::shareNetwork : screen_icons::downloadSimple; };
    config.selectedValue = [](ViewRef &ref) { return ref.watch(printingExportingStyleProvider); };
    config.onOptionTapped = [](foundation::ProviderContainer &c, PrintingExportingStyle style) {
        c.notifier(printingExportingStyleProvider).select(style);
    };
    // The button stays busy until the saving or sharing has finished.
    config.onConfirm = [onSelected = m_onSelected](PrintingExportingStyle style, QWidget *context, foundation::ProviderContainer &) {
        // The first CButton found below `context` is the one that shows the work; if there is
        // none, onSelected is not called either.
        CButton *button = context->findChild<CButton *>();
        if (!button)
            return;
        // The task has to yield a Unit, so the QFuture<void> from onSelected is continued into
        // one. Without a callback, a ready future stands in for the work.
        run(button, foundation::Task<foundation::Unit>([onSelected, style] {
                if (!onSelected)
                    return QtFuture::makeReadyFuture(foundation::Unit{});
                return onSelected(style).then([] { return foundation::Unit{}; });
            }));
    };
    PagedSheetPage page =
        GenericOptionSelectionPage<PrintingExportingStyle>(colorScheme(), canBack(), onClose(), std::move(config), onBackOverride()).build(container);
    // Assigned after build(), so that it replaces the id the generic page came with.
    page.id = QString::fromLatin1(pageId);
    return page;
}

} // namespace tovrik

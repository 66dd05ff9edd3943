/*
 * Assembles the discovery page for the paged sheet: a header, the discovery content and a sticky
 * bar with the scan button. The content is created when the sheet runs the page's builder, not in
 * build itself, and is handed a back callback that either runs the override or pops the sheet's
 * page.
 */
#include "tovrik/presentation/printing/niimbot/device_discovery_sheet_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/niimbot/device_discovery_content.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

DeviceDiscoverySheetPage::DeviceDiscoverySheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                   std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride))
{
}

PagedSheetPage DeviceDiscoverySheetPage::build(foundation::ProviderContainer &) const
{
    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.forceMaxHeight = true;
    options.extraBottomSpacing = 96; // clear of "Scan again"
    // The bar has its own ViewRef, separate from the content's, so the two share state through the
    // providers and not through each other.
    options.stickyActionBarBuilder = [](ViewRef &ref) { return buildScanAgainButton(ref); };
    return SliverModalSheetPage(
        std::nullopt,
        [backOverride = onBackOverride()](ViewRef &ref) {
            // The back callback is kept by the content and runs after the connection delay, so it
            // may outlive this view. The guarded pointer turns null in that case and the pop is
            // skipped.
            const QPointer<QWidget> view(ref.view());
            // Back to the page below, as the header's back button goes.
            auto back = [backOverride, view] {
                // The override replaces the pop altogether: when one is given, the sheet's own
                // page stack is left for it to handle.
                if (backOverride) {
                    backOverride();
                } else if (PagedModalSheet *sheet = view ? PagedModalSheet::of(view) : nullptr) {
                    sheet->popPage();
                }
            };
            return QList<QWidget *>{new DeviceDiscoveryContent(std::move(back))};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::connectingPage)); }, options);
}

} // namespace tovrik

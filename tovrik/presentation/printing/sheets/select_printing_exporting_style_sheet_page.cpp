/*
 * Lays out two selectable tiles and a confirm button for choosing how a saved PDF is passed on.
 * Tiles and button do not address each other directly: a tap stores the style in
 * printingExportingStyleProvider, optionTiles() watches that provider to mark the right tile, and
 * the button reads the stored style when pressed. The onSelected callback then does the work, and
 * its future decides how long the button is busy.
 */
#include "tovrik/presentation/printing/sheets/select_printing_exporting_style_sheet_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"

#include "foundation/unit.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr IconData saveToDeviceIcon{0xE20C};  // "download-simple"
constexpr IconData shareIcon{0xE408};         // "share-network"

// What a tile needs besides its title. The colour is a function because the scheme is known only
// when the tiles are built; a plain function pointer is enough as long as the lambdas capture
// nothing.
struct StyleOption {
    PrintingExportingStyle style;
    IconData icon;
    QColor (*color)(const CustomColorScheme &);
};

// The tiles appear in this order from top to bottom, and a style without an entry here cannot be
// picked on this page.
const StyleOption options[] = {
    {PrintingExportingStyle::saveToDevice, saveToDeviceIcon, [](const CustomColorScheme &s) { return s.green; }},
    {PrintingExportingStyle::share, shareIcon, [](const CustomColorScheme &s) { return s.primary; }},
};

QWidget *optionTiles(ViewRef &ref)
{
    const PrintingExportingStyle selected = ref.watch(printingExportingStyleProvider);
    const CustomColorScheme &scheme = AppTheme::of(ref.view());
    auto *column = new QWidget;
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    for (const StyleOption &option : options) {
        CIconTile::Options tile;
        tile.selected = option.style == selected;
        tile.surfaceType = CSurfaceType::elevated;
        auto *view = new CIconTile(localised([style = option.style](const Translations &t) { return printingExportingStyleTitle(style, t); }),
                                   option.icon, option.color(scheme), tile);
        view->setObjectName(enumName(option.style));
        // The container is looked up through the tile at the moment of the tap, when the tile is
        // already in the sheet.
        view->setOnTap([view, style = option.style] { ProviderScope::of(view).notifier(printingExportingStyleProvider).select(style); });
        rows->addWidget(view);
    }
    return column;
}

} // namespace

SelectPrintingExportingStyleSheetPage::SelectPrintingExportingStyleSheetPage(const CustomColorScheme &colorScheme, bool canBack,
                                                                             std::function<void()> onClose, OnSelected onSelected,
                                                                             std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_onSelected(std::move(onSelected))
{
}

PagedSheetPage SelectPrintingExportingStyleSheetPage::build(foundation::ProviderContainer &) const
{
    EasySliverSheetPage::Options sheetOptions;
    sheetOptions.id = QString::fromLatin1(pageId);
    // onSelected is captured by value, so the bar can still be built after this page object has
    // been destroyed.
    sheetOptions.stickyActionBarBuilder = [onSelected = m_onSelected](ViewRef &) -> QWidget * {
        auto *confirm = new SheetConfirmButton(localised(&Translations::choose), {});
        CButton *button = confirm->button();
        button->setOnPressed([button, onSelected] {
            // Read at the press and not when the bar is built, since a tile may be tapped in
            // between and this builder does not watch the provider.
            const PrintingExportingStyle style = ProviderScope::of(button).read(printingExportingStyleProvider);
            run(button, foundation::Task<foundation::Unit>([onSelected, style] {
                    // With no callback, a ready future counts as finished work; otherwise the void
                    // future is turned into the Unit one that the task has to return.
                    if (!onSelected)
                        return QtFuture::makeReadyFuture(foundation::Unit{});
                    return onSelected(style).then([] { return foundation::Unit{}; });
                }));
        });
        return confirm;
    };
    return EasySliverSheetPage([](ViewRef &ref) { return QList<QWidget *>{optionTiles(ref)}; },
                               [header = header()](ViewRef &) { return header.build(localised(&Translations::selectPrintingExportingStyle)); },
                               sheetOptions);
}

} // namespace tovrik

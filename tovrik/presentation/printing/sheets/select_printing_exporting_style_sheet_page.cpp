#include "tovrik/presentation/printing/sheets/select_printing_exporting_style_sheet_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"

#include "foundation/unit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr IconData backIcon{0xE138};          // "caret-left"
constexpr IconData saveToDeviceIcon{0xE20C};  // "download-simple"
constexpr IconData shareIcon{0xE408};         // "share-network"

struct StyleOption {
    PrintingExportingStyle style;
    IconData icon;
    QColor (*color)(const CustomColorScheme &);
};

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
        view->setOnTap([view, style = option.style] { ProviderScope::of(view).notifier(printingExportingStyleProvider).select(style); });
        rows->addWidget(view);
    }
    return column;
}

} // namespace

PagedSheetPage SelectPrintingExportingStyleSheetPage::build() const
{
    const SelectPrintingExportingStyleSheetPage page = *this;
    EasySliverSheetPage::Options sheetOptions;
    sheetOptions.id = QString::fromLatin1(pageId);
    sheetOptions.stickyActionBarBuilder = [page](ViewRef &) -> QWidget * {
        auto *bar = new QWidget;
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(16, 12, 16, 16);
        auto *choose = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::choose));
        choose->setObjectName(QStringLiteral("choose"));
        choose->setFullWidth(true);
        choose->setOnPressed([choose, page] {
            const PrintingExportingStyle style = ProviderScope::of(choose).read(printingExportingStyleProvider);
            const auto onSelected = page.onSelected;
            run(choose, foundation::Task<foundation::Unit>([onSelected, style] {
                    if (!onSelected)
                        return QtFuture::makeReadyFuture(foundation::Unit{});
                    return onSelected(style).then([] { return foundation::Unit{}; });
                }));
        });
        row->addWidget(choose);
        return bar;
    };
    return EasySliverSheetPage(
        [](ViewRef &ref) { return QList<QWidget *>{optionTiles(ref)}; },
        [page](ViewRef &) -> QWidget * {
            CIconButton *back = nullptr;
            if (page.canBack) {
                back = new CIconButton(backIcon, {});
                back->setObjectName(QStringLiteral("back"));
                back->setOnTap([back, onBackOverride = page.onBackOverride] {
                    if (onBackOverride)
                        onBackOverride();
                    else if (PagedModalSheet *sheet = PagedModalSheet::of(back))
                        sheet->popPage();
                });
            }
            auto *close = new CIconButton(CIcons::close, page.onClose);
            close->setObjectName(QStringLiteral("close"));
            return new CBottomSheetHeader({.title = localised(&Translations::selectPrintingExportingStyle), .leading = back, .trailing = close});
        },
        sheetOptions);
}

} // namespace tovrik

#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/printing/printing_exporting_style.h"

#include <QFuture>

#include <functional>

namespace tovrik {

// The page of the print sheet that asks how a saved PDF is passed on: the header with its title,
// the back button (while canBack) and the close button; the two styles as selectable tiles (the
// one held by printingExportingStyleProvider selected, a tap selects it); and "Choose", which
// hands the selected style to onSelected and stays busy until that completes.
class SelectPrintingExportingStyleSheetPage final : public SheetPageI {
public:
    static constexpr const char *pageId = "select_printing_exporting_style_sheet_page";

    using OnSelected = std::function<QFuture<void>(PrintingExportingStyle)>;

    SelectPrintingExportingStyleSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                          OnSelected onSelected, std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    OnSelected m_onSelected;
};

} // namespace tovrik

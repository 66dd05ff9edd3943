#pragma once

#include "tovrik/presentation/printing/printing_exporting_style.h"
#include "tovrik_ui/modal_sheet/paged_sheet_page.h"

#include <QFuture>

#include <functional>

namespace tovrik {

// The page of the print sheet that asks how a saved PDF is passed on: a header with its title, a
// back button (while canBack) and the close button; the two styles as selectable tiles (the one
// held by printingExportingStyleProvider selected, a tap selects it); and "Choose", which hands
// the selected style to onSelected and waits, busy, until that completes.
struct SelectPrintingExportingStyleSheetPage {
    static constexpr const char *pageId = "select_printing_exporting_style_sheet_page";

    bool canBack = true;
    // Runs instead of popping the page when given.
    std::function<void()> onBackOverride;
    std::function<void()> onClose;
    std::function<QFuture<void>(PrintingExportingStyle)> onSelected;

    tovrik_ui::PagedSheetPage build() const;
};

} // namespace tovrik

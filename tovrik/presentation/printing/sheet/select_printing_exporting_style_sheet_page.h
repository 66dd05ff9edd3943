#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/printing/printing_exporting_style.h"

#include <QFuture>

#include <functional>

namespace tovrik {

// The page of the print sheet that asks how a saved PDF is passed on: a generic option page over
// the two styles (the one held by printingExportingStyleProvider selected, a tap selects it)
// whose "Choose" hands the selected style to onSelected and stays busy until that completes. It
// keeps its own page id, so that the print sheet can find it on its stack.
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

#pragma once

#include "tovrik_ui/modal_sheet/paged_sheet_page.h"
#include "tovrik_ui/modal_sheet_pages/sheet_page_builders.h"

namespace tovrik_ui {

// A sheet page whose content is one box view (the component gallery's), always with a sticky
// action bar; everything else is the sheet's default.
class ModalSheetPage : public PagedSheetPage {
public:
    ModalSheetPage(SheetViewBuilder childBuilder, SheetViewBuilder stickyActionBarBuilder, SheetViewBuilder topBarBuilder);
};

} // namespace tovrik_ui

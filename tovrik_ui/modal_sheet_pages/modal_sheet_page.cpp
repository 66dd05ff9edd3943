/*
 * Wraps three builders as factories for a page whose content is at most one view.
 */
#include "tovrik_ui/modal_sheet_pages/modal_sheet_page.h"

namespace tovrik_ui {

ModalSheetPage::ModalSheetPage(SheetViewBuilder childBuilder, SheetViewBuilder stickyActionBarBuilder, SheetViewBuilder topBarBuilder)
{
    forceMaxHeight = false;
    topBar = consumerViewOf(topBarBuilder);
    stickyActionBar = consumerViewOf(stickyActionBarBuilder);
    // Without a child builder the factory is empty and must not be called, so the content is an
    // empty list.
    mainContent = [child = consumerViewOf(childBuilder)] { return child ? QList<QWidget *>{child()} : QList<QWidget *>{}; };
}

} // namespace tovrik_ui

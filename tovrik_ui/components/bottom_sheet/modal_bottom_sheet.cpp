/*
 * Shows a single view as a paged sheet of one page, with the sheet type fixed to the bottom sheet.
 */
#include "tovrik_ui/components/bottom_sheet/modal_bottom_sheet.h"

#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

namespace tovrik_ui {

PagedModalSheet *showModalBottomSheet(QWidget *context, SheetViewBuilder builder, std::shared_ptr<ScrollController> scrollController)
{
    PagedSheetPage page;
    page.navBarHeight = 0;
    page.scrollController = std::move(scrollController);
    // The builder is moved into the content function once; each call of mainContent then yields a
    // list of one widget.
    page.mainContent = [content = consumerViewOf(std::move(builder))] { return QList<QWidget *>{content()}; };
    PagedModalSheet::Options options;
    options.modalTypeBuilder = [](QWidget *) { return ModalSheetType::bottomSheet; };
    options.showDragHandle = false;
    return PagedModalSheet::show(context, [page](QWidget *) { return QList<PagedSheetPage>{page}; }, std::move(options));
}

} // namespace tovrik_ui

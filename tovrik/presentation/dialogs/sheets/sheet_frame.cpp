/*
 * Opens modal sheets and pushes pages onto open ones. In both cases it finds the container and
 * colour scheme from the calling widget, packs them into a SheetOpening with the functions that
 * close the sheet or leave the page, and lets the page maker build from that. Those functions hold
 * guarded pointers, so callers may keep them after the sheet has gone.
 */
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_decorators.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Closes the sheet that holds `sheetContext`, once; nothing after it has gone.
std::function<void()> sheetCloser(QWidget *sheetContext)
{
    QPointer<PagedModalSheet> sheet = PagedModalSheet::of(sheetContext);
    return [sheet] {
        if (sheet)
            sheet->dismiss();
    };
}

// Back to the page now on top of `sheet`: removes every page pushed above it since.
std::function<void()> backToTopPage(PagedModalSheet *sheet)
{
    // The count is taken before the new page is pushed and must be at least 1. If it is 2, ids[1]
    // is the page to return to and ids.mid(2) are the pages to remove.
    const int count = sheet->pageCount();
    const QPointer<PagedModalSheet> guard(sheet);
    return [guard, count] {
        if (!guard || guard->pageCount() <= count)
            return;
        // By the page's id where no page above carries it too (one step), else page by page.
        const QList<std::optional<QString>> ids = guard->pageIds();
        const std::optional<QString> &below = ids[count - 1];
        // An id that occurs again higher up would not identify the target page, so that case, like
        // a page without an id, pops until the count is reached or popPage() refuses.
        if (below && !ids.mid(count).contains(below))
            guard->removeAbove(*below);
        else
            while (guard->pageCount() > count && guard->popPage()) {
            }
    };
}

} // namespace

OpenedSheet SheetFrame::open(QWidget *from, const SheetFrameOptions &options, const SheetPageMaker &firstPage)
{
    foundation::ProviderContainer &container = ProviderScope::of(from);
    const LoggingServicePtr logging = options.openingLine || options.closingLine ? container.read(loggingServiceProvider) : nullptr;
    if (options.openingLine)
        logging->info(*options.openingLine);

    PagedModalSheetOptions sheetOptions;
    sheetOptions.modalTypeBuilder = container.read(adaptiveModalTypeProvider);
    sheetOptions.enableDrag = options.enableDrag;
    if (options.hidesDragHandle)
        sheetOptions.showDragHandle = false;
    sheetOptions.barrierDismissible = true;
    sheetOptions.onBarrierTap = options.onBarrierTap;
    sheetOptions.pageContentDecorator =
        options.dismissesKeyboard ? SheetDecorators::withKeyboardDismiss(container, options.innerDecorator) : options.innerDecorator;

    const CustomColorScheme &colorScheme = AppTheme::of(from);
    // The builder captures references to this call's arguments, so it has to run before open()
    // returns. As the first page has nothing below it, its leave is the same function as its
    // close.
    PagedModalSheet *sheet = PagedModalSheet::show(
        from,
        [&firstPage, &colorScheme, &container](QWidget *sheetContext) {
            // Bound to this sheet: a second close, or a close after the sheet has gone, does nothing.
            const std::function<void()> close = sheetCloser(sheetContext);
            return QList<PagedSheetPage>{firstPage({sheetContext, colorScheme, close, container, false, close})};
        },
        std::move(sheetOptions));

    QFuture<void> closed = sheet->closed();
    // The continuation replaces the future, so whoever waits on the returned one resumes after the
    // line is logged.
    if (options.closingLine)
        closed = closed.then(QtFuture::Launch::Sync, [logging, line = *options.closingLine] { logging->info(line); });
    return {sheet, closed};
}

bool SheetFrame::push(QWidget *inSheet, const SheetPageMaker &page)
{
    PagedModalSheet *sheet = inSheet ? PagedModalSheet::of(inSheet) : nullptr;
    if (!sheet)
        return false;
    foundation::ProviderContainer &container = ProviderScope::of(inSheet);
    // backToTopPage() is evaluated as part of the argument, before pushPage() adds the page, so it
    // counts only the pages below.
    sheet->pushPage(page({inSheet, AppTheme::of(inSheet), sheetCloser(inSheet), container, true, backToTopPage(sheet)}));
    return true;
}

std::function<void()> SheetFrame::pushOrOpen(QWidget *context, const SheetFrameOptions &options, const SheetPageMaker &page)
{
    if (!context)
        return {};
    std::function<void()> leave;
    // The wrapper picks up `leave` while the page is being made, whichever of the two routes below
    // makes it.
    const SheetPageMaker keepingLeave = [&leave, &page](const SheetOpening &opening) {
        leave = opening.leave;
        return page(opening);
    };
    if (!push(context, keepingLeave))
        open(context, options, keepingLeave);
    return leave;
}

} // namespace tovrik

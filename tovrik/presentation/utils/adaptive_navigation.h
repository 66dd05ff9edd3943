#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include <functional>
#include <memory>

class QWidget;

namespace tovrik {

class SheetPageI;

// Opens a destination the way the window's width asks: from 768 wide as a page of a modal sheet
// (a dialog, from 1024 a side sheet), below that by pushing its route.
class AdaptiveNavigation {
public:
    // Makes the destination's sheet page: `opening` gives the sheet, its colour scheme, its close
    // and the container of the view that asked; `canBack` is true for a page pushed onto a sheet.
    using PageBuilder = std::function<std::unique_ptr<SheetPageI>(const SheetOpening &opening, bool canBack)>;
    // How long a narrow window waits between closing a sheet and showing the route.
    static constexpr int routeAfterSheetMs = 200;

    // Desktop: a new sheet with the page (not draggable, the shell's presentation for the width,
    // the keyboard dismissed by taps beside the fields, `pageContentDecorator` applied first).
    // Mobile: pushes `route`.
    static tovrik_ui::PagedModalSheet *navigateTo(QWidget *context, const PageBuilder &page, const AppRoute &route,
                                                  tovrik_ui::SheetContentDecorator pageContentDecorator = {});
    // From inside a sheet. Desktop: pushes the page onto that sheet. Mobile: `close` closes the
    // sheet, and 200 ms later, when `context` still exists, the router navigates to `route`.
    static void navigateToFromSheet(QWidget *context, const PageBuilder &page, const AppRoute &route, const std::function<void()> &close);
    // From inside a sheet to a child page: desktop pushes it onto the sheet, mobile pushes `route`.
    static void navigateToChild(QWidget *context, const PageBuilder &page, const AppRoute &route);
    // Desktop: the sheet's previous page, or closes the sheet on its first page. Outside a sheet,
    // and on narrow windows: pops the top route (refused on the last one).
    static void navigateBack(QWidget *context);
};

} // namespace tovrik

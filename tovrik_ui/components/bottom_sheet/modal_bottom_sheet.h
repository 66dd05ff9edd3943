#pragma once

#include "tovrik_ui/modal_sheet_pages/sheet_page_builders.h"

#include <memory>

class QWidget;

namespace tovrik_ui {

class PagedModalSheet;
class ScrollController;

// A modal bottom sheet of one view (a CBottomSheet, usually) over `context`'s window: along the
// bottom edge at every window width, without top bar or drag handle, as high as its content up to
// 90 % of the window. The view is built in a consumer view of its own and scrolls in the sheet's
// scrolling view, driven by `scrollController` when one is given. Closing goes through the sheet
// (PagedModalSheet::of(view)->dismiss(), a tap on the barrier, Escape).
PagedModalSheet *showModalBottomSheet(QWidget *context, SheetViewBuilder builder,
                                      std::shared_ptr<ScrollController> scrollController = {});

} // namespace tovrik_ui

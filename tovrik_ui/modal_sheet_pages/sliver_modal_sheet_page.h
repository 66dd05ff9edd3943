#pragma once

#include "tovrik_ui/modal_sheet/paged_sheet_page.h"
#include "tovrik_ui/modal_sheet_pages/sheet_page_builders.h"

namespace tovrik_ui {

// The optional arguments of a page (see the page below).
struct SliverModalSheetPageOptions {
    std::optional<bool> enableDrag{};
    // Empty space below the content (0, below 0 or not a number: none).
    double extraBottomSpacing = 64;
    bool forceMaxHeight = false;
    std::optional<QString> id{};
    std::optional<int> navBarHeight{};
    std::shared_ptr<ScrollController> scrollController{};
    SheetViewBuilder stickyActionBarBuilder{};
};

// The general sheet page: its content is the list of scroll segments its sections builder gives
// (lists, grids, boxes), followed by `extraBottomSpacing` of empty space when that is above 0.
class SliverModalSheetPage : public PagedSheetPage {
public:
    using Options = SliverModalSheetPageOptions;

    // `backgroundColor` none: the sheet's own.
    SliverModalSheetPage(std::optional<QColor> background, SheetSegmentsBuilder sectionsBuilder,
                         SheetViewBuilder topBarBuilder, Options options = {});
};

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/modal_sheet/paged_sheet_page.h"
#include "tovrik_ui/modal_sheet_pages/sheet_page_builders.h"

#include <QMargins>

namespace tovrik_ui {

// The optional arguments of a page (see the page below).
struct EasySliverSheetPageOptions {
    std::optional<QColor> backgroundColor{};
    int bottomPadding = 24;
    std::optional<bool> enableDrag{};
    std::optional<QString> id{};
    std::optional<int> navBarHeight{};
    // Left and right are used; top and bottom are replaced by 16 and bottomPadding.
    QMargins padding{16, 0, 16, 0};
    int spacing = 32;
    SheetViewBuilder stickyActionBarBuilder{};
};

// The simple sheet page of forms and option lists: the box views of its children builder stacked
// `spacing` apart inside `padding`, whose top is always 16 and whose bottom is `bottomPadding`,
// with 64 of empty space after the last child (clear of a sticky action bar). It never forces the
// full height and has no scroll controller.
class EasySliverSheetPage : public PagedSheetPage {
public:
    // The empty space after the last child.
    static constexpr int trailingGap = 64;
    static constexpr int topPadding = 16;

    using Options = EasySliverSheetPageOptions;

    EasySliverSheetPage(SheetSegmentsBuilder childrenBuilder, SheetViewBuilder topBarBuilder, Options options = {});
};

} // namespace tovrik_ui

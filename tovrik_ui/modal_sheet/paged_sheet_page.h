#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tovrik_ui {

class ScrollController;

// One page of a paged modal sheet: what the sheet reads to show it. A page is a value, built
// afresh whenever a sheet is given pages; it owns nothing but the factories of its views. The
// sheet calls the factories when it first shows the page, and the views (and whatever state they
// hold) live while the page stays on the sheet's stack.
struct PagedSheetPage {
    // Names the page in the sheet's stack (PagedModalSheet::removeAbove).
    std::optional<QString> id{};
    // The content of the top bar, as wide as the sheet and as high as the bar.
    std::function<QWidget *()> topBar;
    // The scroll segments of the content, top to bottom, scrolling together below the top bar.
    std::function<QList<QWidget *>()> mainContent;
    // Pinned to the sheet's bottom edge over the content; none: the content reaches the edge.
    std::function<QWidget *()> stickyActionBar;
    // The fill of the page and its top bar; none: the sheet theme's.
    std::optional<QColor> backgroundColor{};
    // Fill with the shown scheme's `background` (following a scheme change while the page is
    // open) in place of `backgroundColor`.
    bool schemeBackground = false;
    // The top bar's height; none: the sheet theme's.
    std::optional<int> navBarHeight{};
    // Take the sheet's whole available height, the content followed by empty space.
    bool forceMaxHeight = false;
    // Drives the page's scrolling view; none: the view scrolls on its own.
    std::shared_ptr<ScrollController> scrollController{};
    // Whether the sheet may be dragged away while this page shows; none: the sheet's default.
    std::optional<bool> enableDrag{};
};

} // namespace tovrik_ui

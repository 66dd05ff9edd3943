#pragma once

#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

namespace foundation {
class ProviderContainer;
}

namespace tovrik {

// What a page is made with where it goes.
struct SheetOpening {
    // A view inside the sheet that shows the page (the sheet's own view context).
    QWidget *sheet;
    // The colour scheme of the view that asked for the page.
    const tovrik_ui::CustomColorScheme &colorScheme;
    // Closes this sheet, with all its pages; harmless when repeated, and never closes anything
    // else (another sheet, a route).
    std::function<void()> close;
    // The container of the view that asked for the page; the page is built with it.
    foundation::ProviderContainer &container;
    // Whether the page goes onto a sheet that was open already (its header has a back button).
    bool canBack = false;
    // Leaves the page again: back to the page it was pushed onto, or closes the sheet opened for it.
    std::function<void()> leave{};
};

// Makes a page, built, for where it goes.
using SheetPageMaker = std::function<tovrik_ui::PagedSheetPage(const SheetOpening &opening)>;

// How a sheet opens and what it logs.
struct SheetFrameOptions {
    // Logged (info) before the sheet opens, and once it has closed, however it closed.
    std::optional<QString> openingLine{};
    std::optional<QString> closingLine{};
    // Whether the sheet may be dragged away (none: the theme's).
    std::optional<bool> enableDrag = false;
    // Whether the drag handle is hidden, or left to the presentation's default.
    bool hidesDragHandle = true;
    // Whether every page's content drops the keyboard focus on a tap outside the controls
    // (applied after `innerDecorator`).
    bool dismissesKeyboard = true;
    tovrik_ui::SheetContentDecorator innerDecorator{};
    // Run on a tap on the barrier (or Escape) instead of closing the sheet.
    std::function<void()> onBarrierTap{};
};

// A sheet the frame has opened.
struct OpenedSheet {
    tovrik_ui::PagedModalSheet *sheet;
    // Completes once the sheet has closed and its closing line has been logged.
    QFuture<void> closed;
};

// Where every sheet page appears: the one place that opens modal sheets (over the caller's
// window, in the presentation the shell chooses by window width) and pushes pages onto them.
class SheetFrame {
public:
    // Opens a sheet over `from`'s window with the page `firstPage` makes (once, with the sheet's
    // context, `from`'s colour scheme and container, no back button).
    static OpenedSheet open(QWidget *from, const SheetFrameOptions &options, const SheetPageMaker &firstPage);
    // Pushes the page `page` makes (with a back button) onto the sheet that holds `inSheet` (or is
    // it); false, and nothing made, outside every sheet.
    static bool push(QWidget *inSheet, const SheetPageMaker &page);
    // Pushes onto the sheet that holds `context` where there is one, else opens a sheet of its
    // own with `options`. Answers the page's leave (see SheetOpening).
    static std::function<void()> pushOrOpen(QWidget *context, const SheetFrameOptions &options, const SheetPageMaker &page);
};

} // namespace tovrik

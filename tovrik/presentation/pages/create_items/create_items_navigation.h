#pragma once

#include <QFuture>
#include <QString>

#include <functional>

class QWidget;

namespace tovrik {

// Where the create-items form opens: from a window width of 768 as a sheet page (a new sheet, or
// pushed onto the sheet the caller sits in), below that as the create-items route. The caller
// prepares the creation state first; while the new sheet is open it keeps the creation state
// alive.
namespace create_items_navigation {

// A new sheet on the desktop (its page closes the sheet), the route on narrow windows.
void open(QWidget *context);

// From inside a sheet. Desktop: the form is pushed onto that sheet with a back button, and its
// own close (run before its items are created) is `pageOnClose` (none: back to the page it was
// pushed onto). Narrow: `closeSheet` closes the sheet and the route follows 200 ms later.
void openFromSheet(QWidget *sheetContext, std::function<void()> pageOnClose, std::function<void()> closeSheet);

// Fills the form from the item `itemId` (a reset first, then the copy; both awaited), then runs
// `openForm` while `context` still exists. The creation state is kept alive meanwhile. Completes
// once the form has been opened (or `context` has gone).
QFuture<void> duplicate(QWidget *context, const QString &itemId, std::function<void()> openForm);

} // namespace create_items_navigation

} // namespace tovrik

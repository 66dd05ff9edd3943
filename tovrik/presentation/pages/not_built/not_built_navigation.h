#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovrik {

// Opens the "not built yet" page of a destination that a later version brings: on the desktop a
// sheet, on narrow windows a route of that name (the router shows its not-built page).
void openNotBuilt(QWidget *context, const QString &destination);
// The same from inside a sheet: on the desktop the page is pushed onto that sheet.
void pushNotBuilt(QWidget *sheetContext, const QString &destination);
// A destination reached from inside a sheet: on the desktop pushed onto that sheet; on narrow
// windows `close` closes the sheet and the route of that name follows 200 ms later.
void openNotBuiltFromSheet(QWidget *sheetContext, const QString &destination, const std::function<void()> &close);
// The next page of a sheet's own flow, pushed onto that sheet on every width (its close button runs
// `close`).
void pushNotBuiltPage(QWidget *sheetContext, const QString &destination, const std::function<void()> &close);

} // namespace tovrik

#pragma once

#include <functional>

class QWidget;

namespace tovrik {

// Opens sign-in the way the window's width asks: from 768 wide as a new sheet, below as LoginRoute.
void openLogin(QWidget *context);
// The same from inside a sheet: on the desktop the page is pushed onto that sheet, on narrow
// windows the sheet closes (`close`) and the route follows.
void openLoginFromSheet(QWidget *sheetContext, const std::function<void()> &close);

} // namespace tovrik

#pragma once

#include <QString>

class QWidget;

namespace tovrik {

// Opens the "not built yet" page of a destination that a later version brings: on the desktop a
// sheet, on narrow windows a route of that name (the router shows its not-built page).
void openNotBuilt(QWidget *context, const QString &destination);
// The same from inside a sheet: on the desktop the page is pushed onto that sheet.
void pushNotBuilt(QWidget *sheetContext, const QString &destination);

} // namespace tovrik

#pragma once

#include <QList>

class QWidget;

namespace tovrik_ui {

// A new box holding `widgets` one under another, `spacing` apart, each at the full width, with
// no margins: `Column(widgets).spacing(spacing).widget()`, kept until its callers declare it so.
QWidget *columnOf(const QList<QWidget *> &widgets, int spacing);

} // namespace tovrik_ui

#pragma once

#include <QList>

class QWidget;

namespace tovrik_ui {

// A new box holding `widgets` one under another, `spacing` apart, each at the full width, with
// no margins.
QWidget *columnOf(const QList<QWidget *> &widgets, int spacing);

} // namespace tovrik_ui

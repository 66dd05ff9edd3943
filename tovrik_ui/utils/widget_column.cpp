/*
 * Hands the widgets to a Column and answers the box's widget.
 */
#include "tovrik_ui/utils/widget_column.h"

#include "tovrik_ui/layout/box.h"

namespace tovrik_ui {

QWidget *columnOf(const QList<QWidget *> &widgets, int spacing) { return Column(widgets).spacing(spacing).widget(); }

} // namespace tovrik_ui

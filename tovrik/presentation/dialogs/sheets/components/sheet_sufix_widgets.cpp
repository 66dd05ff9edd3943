/*
 * Lays the given controls out in one row, in list order, each centred vertically; an empty list
 * gives an empty row.
 */
#include "tovrik/presentation/dialogs/sheets/components/sheet_sufix_widgets.h"

#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

SheetSufixWidgets::SheetSufixWidgets(const QList<QWidget *> &controls, QWidget *parent) : QWidget(parent)
{
    QList<tovrik_ui::LayoutItem> items;
    for (QWidget *control : controls)
        items << tovrik_ui::aligned(control, Qt::AlignVCenter);
    tovrik_ui::Row(items).spacing(gap).attachTo(this);
}

} // namespace tovrik

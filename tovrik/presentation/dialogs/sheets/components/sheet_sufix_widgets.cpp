#include "tovrik/presentation/dialogs/sheets/components/sheet_sufix_widgets.h"

#include <QHBoxLayout>

namespace tovrik {

SheetSufixWidgets::SheetSufixWidgets(const QList<QWidget *> &controls, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    for (QWidget *control : controls)
        row->addWidget(control, 0, Qt::AlignVCenter);
}

} // namespace tovrik

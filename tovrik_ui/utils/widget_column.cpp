#include "tovrik_ui/utils/widget_column.h"

#include <QVBoxLayout>
#include <QWidget>

namespace tovrik_ui {

QWidget *columnOf(const QList<QWidget *> &widgets, int spacing)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return box;
}

} // namespace tovrik_ui

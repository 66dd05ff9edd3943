#include "tovrik/presentation/pages/items/desktop_content_area.h"

#include <QVBoxLayout>

namespace tovrik {

DesktopContentArea::DesktopContentArea(QWidget *topBar, QWidget *content, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar);
    column->addWidget(content, 1);
}

} // namespace tovrik

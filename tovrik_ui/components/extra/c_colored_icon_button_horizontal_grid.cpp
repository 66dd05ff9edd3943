#include "tovrik_ui/components/extra/c_colored_icon_button_horizontal_grid.h"

namespace tovrik_ui {

int CColoredIconButtonHorizontalGrid::heightFor(CColoredButtonType type, int rows)
{
    const int cell = static_cast<int>(CColoredIconButton::metrics(type).outerSize);
    return rows * cell + std::max(0, rows - 1) * static_cast<int>(spacing);
}

QRect CColoredIconButtonHorizontalGrid::cellFor(CColoredButtonType type, int rows, int index)
{
    const int cell = static_cast<int>(CColoredIconButton::metrics(type).outerSize);
    const int step = cell + static_cast<int>(spacing);
    rows = std::max(1, rows);
    return {(index / rows) * step, (index % rows) * step, cell, cell};
}

CColoredIconButtonHorizontalGrid::CColoredIconButtonHorizontalGrid(CColoredButtonType type, ItemBuilder builder,
                                                                   int rows, int itemCount, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // scrolled by wheel or touch; a bar would cover the cells
    viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    QRect bounds;
    for (int i = 0; i < itemCount; ++i) {
        QWidget *item = builder(i);
        item->setParent(content);
        item->setGeometry(cellFor(type, rows, i));
        bounds = bounds.united(item->geometry());
    }
    content->setFixedSize(bounds.width(), heightFor(type, rows));
    setWidget(content);
    setFixedHeight(heightFor(type, rows));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace tovrik_ui

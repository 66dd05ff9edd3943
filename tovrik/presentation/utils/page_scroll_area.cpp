/*
 * Builds a frameless scroll area that shows the kit's scrollbar, and puts page content into it.
 */
#include "tovrik/presentation/utils/page_scroll_area.h"

#include "tovrik_ui/components/core/c_scrollbar.h"

#include <QScrollArea>

namespace tovrik {

QScrollArea *pageScrollArea()
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    new tovrik_ui::CScrollbar(area, false, area);
    return area;
}

void setPageScrollContent(QScrollArea *area, QWidget *content)
{
    area->setWidget(content);
    // Has to come after setWidget, which turns the fill on and would override an earlier call.
    content->setAutoFillBackground(false);
}

} // namespace tovrik

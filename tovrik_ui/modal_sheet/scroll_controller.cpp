#include "tovrik_ui/modal_sheet/scroll_controller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace tovrik_ui {

int ScrollController::offset() const { return m_area ? m_area->verticalScrollBar()->value() : 0; }

int ScrollController::maxScrollExtent() const { return m_area ? m_area->verticalScrollBar()->maximum() : 0; }

void ScrollController::jumpTo(int offset)
{
    if (m_area)
        m_area->verticalScrollBar()->setValue(offset);
}

void ScrollController::attach(QAbstractScrollArea *area)
{
    if (m_area == area)
        return;
    disconnect(m_connection);
    m_area = area;
    if (area)
        m_connection = connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &ScrollController::scrolled);
}

void ScrollController::detach(QAbstractScrollArea *area)
{
    if (m_area == area)
        attach(nullptr);
}

} // namespace tovrik_ui

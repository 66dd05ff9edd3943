/*
 * Passes on the position and range of one scroll area's vertical bar, and repeats their changes as
 * signals. attach() drops the old area's connections before taking the new one; the guarded
 * pointer turns null when the area is destroyed, and the getters then answer 0.
 */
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
    disconnect(m_rangeConnection);
    m_area = area;
    if (!area)
        return;
    m_connection = connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &ScrollController::scrolled);
    m_rangeConnection = connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                                [this](int, int maximum) { emit rangeChanged(maximum); });
    emit attached();
}

void ScrollController::detach(QAbstractScrollArea *area)
{
    // A view that has already been replaced must not cut off its successor, so a stale detach is
    // ignored.
    if (m_area == area)
        attach(nullptr);
}

} // namespace tovrik_ui

/*
 * Gives a page its background, its single column layout and its own Tab order.
 */
#include "tovrik/presentation/pages/page_scaffold.h"

#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/focus_within.h"

#include <QPainter>

namespace tovrik {

PageScaffold::PageScaffold(QWidget *parent) : KitWidget(parent) {}

void PageScaffold::setParts(std::initializer_list<tovrik_ui::LayoutItem> parts)
{
    m_column = tovrik_ui::Column(QList<tovrik_ui::LayoutItem>(parts)).attachTo(this);
}

QBoxLayout *PageScaffold::column()
{
    // Made on first use and then reused, so after setParts() this returns the column already
    // attached.
    if (!m_column)
        m_column = tovrik_ui::Column{}.attachTo(this); // filled by the page, part by part
    return m_column;
}

void PageScaffold::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), scheme().background);
}

bool PageScaffold::focusNextPrevChild(bool next)
{
    tovrik_ui::moveFocusInReadingOrder(this, next);
    // True tells Qt that the move was handled here, whatever control took the focus.
    return true;
}

} // namespace tovrik

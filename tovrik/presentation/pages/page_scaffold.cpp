#include "tovrik/presentation/pages/page_scaffold.h"

#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/focus_within.h"

#include <QPainter>

namespace tovrik {

PageScaffold::PageScaffold(QWidget *parent) : KitWidget(parent), m_column(tovrik_ui::Column{}.attachTo(this)) {}

void PageScaffold::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), scheme().background);
}

bool PageScaffold::focusNextPrevChild(bool next)
{
    tovrik_ui::moveFocusInReadingOrder(this, next);
    return true;
}

} // namespace tovrik

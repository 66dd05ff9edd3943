#include "tovrik/presentation/pages/page_scaffold.h"

#include "tovrik_ui/utils/focus_within.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tovrik {

PageScaffold::PageScaffold(QWidget *parent) : KitWidget(parent), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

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

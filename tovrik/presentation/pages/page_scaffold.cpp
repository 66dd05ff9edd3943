#include "tovrik/presentation/pages/page_scaffold.h"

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

} // namespace tovrik

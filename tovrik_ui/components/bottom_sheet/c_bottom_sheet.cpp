#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet.h"

#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"
#include "tovrik_ui/layout/layout_box.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

#include <cmath>

namespace tovrik_ui {

CBottomSheet::CBottomSheet(const Config &config, QWidget *parent)
    : KitWidget(parent), m_header(config.header), m_child(config.child), m_body(new QWidget(this))
{
    // The column lies on a body of its own: a layout on the sheet itself would answer for the
    // sheet's height in its parent's layout, which asks a widget's layout before the widget.
    m_body->installEventFilter(this);
    QList<LayoutItem> items;
    if (m_header)
        items << m_header << gap(16);
    items << grow(Column{grow(m_child)}.margins(16, 16, 16, std::max(0, config.bottomPadding.value_or(0)) + 24));
    Column(items).attachTo(m_body);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int CBottomSheet::maxHeight() const
{
    const QWidget *w = window();
    return static_cast<int>(std::floor(maxHeightFactor * (w ? w->height() : height())));
}

int CBottomSheet::heightForWidth(int width) const
{
    const bool fills = m_child && (m_child->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag);
    if (fills)
        return maxHeight();
    const QLayout *column = m_body->layout();
    const int natural = column->hasHeightForWidth() ? column->totalHeightForWidth(width) : column->totalSizeHint().height();
    return std::min(natural, maxHeight());
}

QSize CBottomSheet::sizeHint() const
{
    const int w = m_body->layout()->totalSizeHint().width();
    return {w, heightForWidth(std::max(w, width()))};
}

void CBottomSheet::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    m_body->setGeometry(rect());
}

bool CBottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The column's hints changed: so may the sheet's height.
    if (watched == m_body && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return KitWidget::eventFilter(watched, event);
}

void CBottomSheet::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), scheme().surfaceCard);
}

} // namespace tovrik_ui

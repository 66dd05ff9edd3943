/*
 * Paints a white page and lets the subclass draw on it, clipped to the page.
 */
#include "tovrik/presentation/printing/pdf/page_canvas.h"

#include "tovrik/presentation/printing/pdf/page_colors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik {

PageCanvas::PageCanvas(QSizeF pageSize, QWidget *parent) : QWidget(parent), m_pageSize(pageSize)
{
    // Qt no longer clears the background first, which relies on paintEvent filling the page before
    // anything is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PageCanvas::sizeHint() const
{
    // Rounding down would make the view smaller than the page, and pageSize would then trim the
    // fraction off.
    return QSize(static_cast<int>(std::ceil(m_pageSize.width())), static_cast<int>(std::ceil(m_pageSize.height())));
}

QSizeF PageCanvas::pageSize() const
{
    return QSizeF(std::min<double>(m_pageSize.width(), width()), std::min<double>(m_pageSize.height(), height()));
}

void PageCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF page = pageSize();
    painter.fillRect(QRectF(QPointF(0, 0), page), pageColors.paper);
    painter.setClipRect(QRectF(QPointF(0, 0), page));
    paintPage(painter, page);
}

} // namespace tovrik

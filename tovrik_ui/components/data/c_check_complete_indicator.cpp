/*
 * Paints a filled circle with an icon on it, choosing icon and colours from one flag. The colours
 * are looked up in the scheme at each paint and not stored, so a repaint is enough to show a
 * changed flag.
 */
#include "tovrik_ui/components/data/c_check_complete_indicator.h"

#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

namespace {
constexpr qreal iconSize = 20;
} // namespace

CCheckCompleteIndicator::CCheckCompleteIndicator(bool isComplete, QWidget *parent) : KitWidget(parent), m_complete(isComplete)
{
    // Here size is the class constant, which hides QWidget::size().
    setFixedSize(size, size);
}

void CCheckCompleteIndicator::setComplete(bool complete)
{
    m_complete = complete;
    update();
}

QColor CCheckCompleteIndicator::fill() const { return m_complete ? scheme().green : scheme().surfaceCard; }

QColor CCheckCompleteIndicator::iconColor() const { return m_complete ? scheme().textPrimary : scheme().textTertiary; }

void CCheckCompleteIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, size, size);
    // With the painter's default pen the circle would get a thin black outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    painter.drawEllipse(circle);
    IconPainter::paint(painter, circle, m_complete ? CIcons::checkBold : CIcons::circleBold, iconSize, iconColor());
}

} // namespace tovrik_ui

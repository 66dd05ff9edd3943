#include "tovrik_ui/components/data/c_check_complete_indicator.h"

#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

namespace {
constexpr IconData checkBold{0xE182, CIconStyle::bold};  // "check"
constexpr IconData circleBold{0xE18A, CIconStyle::bold}; // "circle"
constexpr qreal iconSize = 20;
} // namespace

CCheckCompleteIndicator::CCheckCompleteIndicator(bool isComplete, QWidget *parent) : KitWidget(parent), m_complete(isComplete)
{
    setFixedSize(size, size);
}

void CCheckCompleteIndicator::setComplete(bool complete)
{
    m_complete = complete;
    update();
}

QColor CCheckCompleteIndicator::fill() const { return m_complete ? QColor::fromRgba(0xFF42AF8B) : scheme().surfaceCard; }

QColor CCheckCompleteIndicator::iconColor() const { return m_complete ? scheme().textPrimary : scheme().textTertiary; }

void CCheckCompleteIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, size, size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    painter.drawEllipse(circle);
    IconPainter::paint(painter, circle, m_complete ? checkBold : circleBold, iconSize, iconColor());
}

} // namespace tovrik_ui

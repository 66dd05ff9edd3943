/*
 * Draws an icon on a rounded colour square whose measures come from one table, looked up by button
 * type. The table feeds both the size hint and the painting, so the two agree. Colours are worked
 * out again at each paint, and the square is painted by a static method that needs no button
 * instance.
 */
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

CColoredIconButton::Metrics CColoredIconButton::metrics(CColoredButtonType type)
{
    // Each row keeps outerSize = iconSize + 2 * padding, for example 24 + 2 * 6 = 36 for `big`.
    // Nothing computes this, so a changed row must be balanced by hand.
    switch (type) {
    case CColoredButtonType::small: return {16, 4, 8, 24};
    case CColoredButtonType::big: return {24, 6, 8, 36};
    case CColoredButtonType::large: return {28, 10, 12, 48};
    }
    return {24, 6, 8, 36};
}

CColoredIconButton::CColoredIconButton(CColoredButtonType type, QColor background, IconData icon,
                                       std::function<void()> onTap, std::optional<QColor> iconColor, bool pressEffect,
                                       QWidget *parent)
    : TappableWidget(parent), m_type(type), m_background(background), m_icon(icon), m_iconColor(iconColor)
{
    setOnTap(std::move(onTap));
    setPressEffect(pressEffect);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CColoredIconButton::sizeHint() const
{
    const int s = static_cast<int>(metrics(m_type).outerSize);
    return {s, s};
}

void CColoredIconButton::paintSquare(QPainter &painter, const QRectF &box, CColoredButtonType type,
                                     const QColor &background, const IconData &icon, const QColor &iconColor, const QColor &ring)
{
    const Metrics m = metrics(type);
    BoxPainter::paintBox(painter, box, CornerRadii::all(m.radius), background);
    if (ring.isValid()) {
        constexpr qreal ringWidth = 1.5;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ring, ringWidth));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so moving the path in by half the width (0.75) keeps the
        // whole ring inside the box. The radius shrinks by the same amount, from 8 to 7.25, and
        // stops at 0.
        const qreal inset = ringWidth / 2;
        painter.drawPath(BoxPainter::roundedPath(box.adjusted(inset, inset, -inset, -inset), CornerRadii::all(std::max<qreal>(0, m.radius - inset))));
        painter.restore();
    }
    IconPainter::paint(painter, box, icon, m.iconSize, iconColor);
}

void CColoredIconButton::setBackgroundFromScheme(SchemeColor background)
{
    // An empty function brings back the fixed colour given to the constructor.
    m_backgroundOf = std::move(background);
    update();
}

void CColoredIconButton::setIconColorFromScheme(SchemeColor iconColor)
{
    m_iconColorOf = std::move(iconColor);
    update();
}

void CColoredIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyMotion(painter);
    const qreal s = metrics(m_type).outerSize;
    const QRectF box((width() - s) / 2, (height() - s) / 2, s, s);
    // The scheme function wins over the given colour; the primary text colour is used when neither
    // is set.
    const QColor iconColor = m_iconColorOf ? m_iconColorOf(scheme()) : m_iconColor.value_or(scheme().textPrimary);
    paintSquare(painter, box, m_type, background(), m_icon, iconColor);
}

} // namespace tovrik_ui

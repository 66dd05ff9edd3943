/*
 * Shows one of two icons and animates the change between them. setSelected flips the flag and
 * restarts the swap, whose steps repaint the item; paintEvent then treats the flag as the end
 * state and the progress as the way there. Colours are worked out at each paint.
 */
#include "tovrik_ui/components/navigation/c_bottom_navbar_item.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

CBottomNavbarItem::CBottomNavbarItem(const Config &config, QWidget *parent)
    : TappableWidget(parent), m_config(config), m_selected(config.selected), m_disabled(config.disabled),
      m_swap(swapMs, curves::linear)
{
    setOnTap(config.onTap);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&m_swap, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // Starts at progress 1, so the first paint shows the icon at rest and not a swap.
    m_swap.finish();
}

void CBottomNavbarItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    // The flag must change along with the start, since painting takes the opposite of m_selected
    // as the outgoing icon.
    m_selected = selected;
    m_swap.start();
    update();
}

void CBottomNavbarItem::setDisabled(bool disabled)
{
    m_disabled = disabled;
    update();
}

QColor CBottomNavbarItem::colorFor(bool selected) const
{
    const CustomColorScheme &s = scheme();
    // Disabled wins over selected. The factor scales the colour's own alpha, so 200 becomes 60.
    if (m_disabled)
        return CustomColorScheme::withAlpha(s.textTertiary, qRound(s.textTertiary.alpha() * 0.3));
    return selected ? s.primaryLight : s.textTertiary;
}

QSize CBottomNavbarItem::sizeHint() const { return {iconSize + 2 * paddingH, iconSize + 2 * paddingV}; }

void CBottomNavbarItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintInk(painter);
    const QRectF box((width() - iconSize) / 2.0, (height() - iconSize) / 2.0, iconSize, iconSize);
    const auto draw = [&](bool selected, qreal t) {
        if (t <= 0)
            return;
        painter.save();
        painter.setOpacity(t);
        // Moving the origin to the centre and back makes the icon scale around its middle instead
        // of towards the top left corner.
        painter.translate(box.center());
        painter.scale(t, t);
        painter.translate(-box.center());
        IconPainter::paint(painter, box, selected ? m_config.selectedIcon : m_config.icon, iconSize, colorFor(selected));
        painter.restore();
    };
    const qreal t = m_swap.progress();
    if (t < 1)
        draw(!m_selected, 1 - t); // the old icon on its way out
    // At progress 0.25 the old icon has 0.75 of its size and opacity and the new one 0.25.
    draw(m_selected, t);
}

} // namespace tovrik_ui

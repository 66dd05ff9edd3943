/*
 * Shows an integer and cross-fades to a new one when it changes. setValue() keeps the outgoing
 * number and starts the switch, whose ticks repaint the widget; paintEvent() then draws both
 * numbers with opposite amounts.
 */
#include "tovrik_ui/components/slider/animated_number.h"

#include "tovrik_ui/animation/curves.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

AnimatedNumber::AnimatedNumber(int value, TextStyleBuilder style, int fixedWidth, QWidget *parent)
    : KitWidget(parent), m_value(value), m_previous(value), m_style(std::move(style)), m_fixedWidth(fixedWidth),
      m_switch(switchMs, curves::linear)
{
    // The first number is shown at rest instead of fading in.
    m_switch.finish();
    connect(&m_switch, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AnimatedNumber::setValue(int value)
{
    if (value == m_value)
        return;
    // If a switch is still running, the number that was coming in becomes the outgoing one, and
    // the older one is dropped.
    m_previous = m_value;
    m_value = value;
    // A hidden widget skips the animation and shows the new number at rest.
    if (isVisible())
        m_switch.start();
    else
        m_switch.finish();
    // Without a fixed width, going from 9 to 10 needs more room, so the layout has to ask for the
    // size again.
    updateGeometry();
    update();
}

const TextBlock &AnimatedNumber::blockFor(int value, TextBlock &block) const
{
    block.setText(QString::number(value), m_style(scheme()));
    return block;
}

// Measures the new number only, so the width changes at once and not along with the fade.
QSize AnimatedNumber::sizeHint() const
{
    const QSizeF line = blockFor(m_value, m_current).lineSize();
    return {m_fixedWidth > 0 ? m_fixedWidth : static_cast<int>(std::ceil(line.width())), static_cast<int>(std::ceil(line.height()))};
}

void AnimatedNumber::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const qreal t = progress();
    // The amount serves as both opacity and scale about the centre: at t = 0.25 the old number is
    // drawn at 0.75 and the new one at 0.25.
    auto paintAt = [&](const TextBlock &block, qreal amount) {
        if (amount <= 0)
            return;
        painter.save();
        painter.setOpacity(amount);
        painter.translate(box.center());
        painter.scale(amount, amount);
        painter.translate(-box.center());
        // Centred on the box even when the number is wider than a fixed box.
        const qreal w = block.lineSize().width();
        block.paintLine(painter, QRectF(box.center().x() - w / 2, box.top(), w, box.height()));
        painter.restore();
    };
    if (t < 1) {
        paintAt(blockFor(m_previous, m_old), 1 - t);
    }
    paintAt(blockFor(m_value, m_current), t);
}

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/text_block.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik_ui {

// A number that changes by fading and shrinking the old one out while the new one fades and grows
// in (150 ms), both centred in the widget. With a fixed width it keeps that width whatever the
// number; otherwise it is as wide as the number shown.
class AnimatedNumber : public KitWidget {
    Q_OBJECT
public:
    static constexpr int switchMs = 150;

    AnimatedNumber(int value, TextStyleBuilder style, int fixedWidth = 0, QWidget *parent = nullptr);

    void setValue(int value);
    int value() const { return m_value; }
    // How far the change to the current number has got (1: at rest).
    qreal progress() const { return m_switch.value(); }
    bool isSwitching() const { return m_switch.isRunning(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TextBlock &blockFor(int value, TextBlock &block) const;

    int m_value;
    int m_previous;
    TextStyleBuilder m_style;
    int m_fixedWidth;
    TimedAnimation m_switch;
    mutable TextBlock m_current, m_old;
};

} // namespace tovrik_ui

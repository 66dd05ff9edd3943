#pragma once

#include "tovrik_ui/animation/press_scale.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/ink_ripple.h"

#include <QWidget>

#include <functional>

namespace tovrik_ui {

// Base of the kit's self-painting components: reads the active scheme, runs a tap callback for a
// left press released inside, optionally shrinks while pressed (the press effect), and shows the
// ink splash of its tap area, which each component paints over its background (paintInk).
class TappableWidget : public QWidget {
    Q_OBJECT
public:
    explicit TappableWidget(QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    bool hasTap() const { return static_cast<bool>(m_onTap); }
    // Simulates a completed tap (keyboard activation and tests).
    void tap();
    const PressScale &pressScale() const { return m_press; }
    const InkRipple &ink() const { return m_ink; }

protected:
    const CustomColorScheme &scheme() const;
    // Whether a press shrinks the widget now (overridden by components with rules of their own).
    virtual bool pressEffectEnabled() const { return m_pressEffect; }
    void setPressEffect(bool enabled) { m_pressEffect = enabled; }
    // Whether a press is taken at all (a widget without tap but with press effect still shrinks).
    virtual bool tracksPress() const { return hasTap() || pressEffectEnabled(); }
    void applyPressScale(QPainter &painter) const { m_press.apply(painter, QRectF(rect())); }
    // Whether presses start an ink splash (by default: when there is a tap callback).
    virtual bool inkEnabled() const { return hasTap(); }
    // The ink area: splashes start only inside it and are clipped to it.
    virtual QPainterPath inkShape() const;
    void paintInk(QPainter &painter) const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> m_onTap;
    bool m_pressEffect = false;
    bool m_down = false;
    PressScale m_press;
    InkRipple m_ink;
};

} // namespace tovrik_ui

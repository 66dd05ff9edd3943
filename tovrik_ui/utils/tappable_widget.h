#pragma once

#include "tovrik_ui/animation/press_scale.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QWidget>

#include <functional>

namespace tovrik_ui {

// Base of the kit's self-painting components: reads the active scheme, runs a tap callback for a
// left press released inside, and optionally shrinks while pressed (the press effect).
class TappableWidget : public QWidget {
    Q_OBJECT
public:
    explicit TappableWidget(QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    bool hasTap() const { return static_cast<bool>(onTap_); }
    // Simulates a completed tap (keyboard activation and tests).
    void tap();
    const PressScale &pressScale() const { return press_; }

protected:
    const CustomColorScheme &scheme() const;
    // Whether a press shrinks the widget now (overridden by components with rules of their own).
    virtual bool pressEffectEnabled() const { return pressEffect_; }
    void setPressEffect(bool enabled) { pressEffect_ = enabled; }
    // Whether a press is taken at all (a widget without tap but with press effect still shrinks).
    virtual bool tracksPress() const { return hasTap() || pressEffectEnabled(); }
    void applyPressScale(QPainter &painter) const { press_.apply(painter, QRectF(rect())); }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> onTap_;
    bool pressEffect_ = false;
    bool down_ = false;
    PressScale press_;
};

} // namespace tovrik_ui

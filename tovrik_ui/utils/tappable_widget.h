#pragma once

#include "tovrik_ui/animation/entry_motion.h"
#include "tovrik_ui/animation/press_scale.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/ink_ripple.h"

#include <functional>

namespace tovrik_ui {

// Base of the kit's self-painting components and of a screen's rows, tiles and cards. It runs a
// tap callback for a left press released inside (or Space/Enter), and paints its own motion and
// states, so none of them needs a wrapper widget or a graphics effect:
// - the press effect: it shrinks to 96 % on a spring while pressed (when enabled);
// - an entry animation played the first time it is shown (setEntry);
// - the ink splash of its tap area and a hover tint (paintInk), and the keyboard focus ring of
//   KitWidget following the ink area and the motion;
// - its accessible name (accessibleText, re-read on a language change).
// A subclass's paintEvent calls applyMotion first, paints its background, calls paintInk, then
// paints its content.
class TappableWidget : public KitWidget {
    Q_OBJECT
public:
    explicit TappableWidget(QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    const std::function<void()> &onTap() const { return m_onTap; }
    bool hasTap() const { return static_cast<bool>(m_onTap); }
    // Simulates a completed tap (keyboard activation and tests).
    void tap();

    // Plays an entry animation the first time the widget is shown (at once when it already is).
    void setEntry(CEntryType type, int delayMs = 0, int durationMs = EntryMotion::defaultDurationMs);
    const EntryMotion *entry() const { return m_entry; }

    // How the widget is drawn now: its entry and its press together.
    MotionTransform motion() const;
    const PressScale &pressScale() const { return m_press; }
    const InkRipple &ink() const { return m_ink; }
    bool isHovered() const { return m_hovered; }

protected:
    // Whether a press shrinks the widget now (overridden by components with rules of their own).
    virtual bool pressEffectEnabled() const { return m_pressEffect; }
    void setPressEffect(bool enabled) { m_pressEffect = enabled; }
    // Whether a press is taken at all (a widget without tap but with press effect still shrinks).
    virtual bool tracksPress() const { return hasTap() || pressEffectEnabled(); }
    // Applies motion() to the painter of paintEvent.
    void applyMotion(QPainter &painter) const { motion().apply(painter, QRectF(rect())); }
    // Whether presses start an ink splash (by default: when there is a tap callback).
    virtual bool inkEnabled() const { return hasTap(); }
    // The ink area: splashes start only inside it and are clipped to it; the hover tint and the
    // focus ring follow it.
    virtual QPainterPath inkShape() const;
    // Paints the hover tint and the ink splashes.
    void paintInk(QPainter &painter) const;
    QPainterPath focusRingShape() const override { return inkShape(); }
    void paintFocusRing(QPainter &painter) const override;
    // The text a screen reader announces (empty: none); refreshAccessibleName re-reads it.
    virtual QString accessibleText() const { return {}; }
    void refreshAccessibleName();

    void languageChanged() override { refreshAccessibleName(); }
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::function<void()> m_onTap;
    bool m_pressEffect = false;
    bool m_down = false;
    bool m_hovered = false;
    PressScale m_press;
    InkRipple m_ink;
    EntryMotion *m_entry = nullptr;
};

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

namespace tovrik_ui {

// An active filter: an outlined chip with the label (first character upper-cased) and a close
// button. Closing fades the chip out and shrinks it to 80 % over 250 ms (ease-in cubic), then
// calls the remove callback once. The keyboard reaches the close button with Tab (its ring runs
// round it) and runs it with Space, Enter, Delete or Backspace.
class CFilterChip : public TappableWidget {
    Q_OBJECT
public:
    CFilterChip(const UiText &label, std::function<void()> onRemove, IconData icon = {}, QWidget *parent = nullptr);

    // The label as shown: its first character in upper case.
    static QString displayLabel(const QString &label);
    bool isRemoving() const { return m_removing; }
    // The close button's area.
    QRectF closeRect() const;
    // Runs the close button (as a tap on it does).
    void pressClose();
    qreal removalOpacity() const { return 1 - m_removal.value(); }
    QSize sizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void paintFocusRing(QPainter &painter) const override;
    QPainterPath inkShape() const override;
    bool inkEnabled() const override { return true; } // the close button's
    QString accessibleText() const override { return displayLabel(textOf(m_label)); }

private:
    // Sets the painter up for the chip as it is drawn now: faded and shrunk while it goes.
    void applyRemoval(QPainter &painter) const;

    UiText m_label;
    mutable TextBlock m_labelBlock;
    std::function<void()> m_onRemove;
    IconData m_icon;
    bool m_removing = false;
    bool m_removed = false;
    TimedAnimation m_removal;
};

} // namespace tovrik_ui

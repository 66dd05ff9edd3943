#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QImage>

#include <functional>
#include <memory>

namespace tovrik_ui {
class ClockTimer;
class CVectorAnimation;
} // namespace tovrik_ui

namespace tovrik {

// The round create button of the narrow items screen: a white plus on a disc of the primary colour, 100 by
// 100. It stays invisible for 150 ms after it is first shown, then springs to full size over
// 250 ms while its face plays once (never while it is hidden, so an idle window wakes no frames). A tap runs the tap action, a long press (500 ms) the long-press action instead.
class AnimatedFloatingActionButton : public tovrik_ui::TappableWidget {
    Q_OBJECT
public:
    static constexpr int size = 100, popInDelayMs = 150, popInMs = 250, longPressMs = 500;
    // Its distance from the right and bottom edges of the screen's body.
    static constexpr int margin = 16;
    // The room that scrolling content under it keeps free at its end (the button, its margin and
    // a gap), so that the button covers none of it once scrolled to the end.
    static constexpr int clearance = size + margin + 16;

    AnimatedFloatingActionButton(std::function<void()> onTap, std::function<void()> onLongPress, QWidget *parent = nullptr);
    ~AnimatedFloatingActionButton() override;

    bool isVisibleFlag() const { return m_visible; }
    // The pop-in scale drawn now (0 hidden, 1 in place; overshoots while it springs).
    qreal popScale() const;

    QSize sizeHint() const override { return {size, size}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QString accessibleText() const override;

private:
    std::function<void()> m_onTapAction;
    std::function<void()> m_onLongPress;
    bool m_visible = false;
    bool m_scheduled = false;
    bool m_longPressed = false;
    tovrik_ui::TimedAnimation m_pop;
    void faceTick(qint64 now);
    // Runs the face's frames while the button is on screen and the face has not played through.
    void followFace();

    // Plays the face: it is never shown itself, its frames are painted here, scaled and clipped.
    tovrik_ui::CVectorAnimation *m_face;
    int m_faceFrame = 0;
    qint64 m_faceStartedAt = 0;
    qint64 m_facePlayedMs = 0; // before the button was last hidden
    bool m_facePlayed = false;
    QMetaObject::Connection m_faceTick;
    QImage m_faceImage;
    int m_faceImageFrame = -1;
    std::shared_ptr<tovrik_ui::ClockTimer> m_longPressTimer;
};

} // namespace tovrik

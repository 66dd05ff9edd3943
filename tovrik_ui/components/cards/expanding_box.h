#pragma once

#include "tovrik_ui/animation/timed_animation.h"

#include <QPointer>
#include <QWidget>

namespace tovrik_ui {

// A child component shown under the other parts of a card while the card is open: opening and
// closing animate the box's height over 250 ms (ease-out cubic), the child anchored at the top
// and clipped by the box. `topGap` is space above the child that opens and closes with it. A box
// built open or closed shows that state at once.
class ExpandingBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int durationMs = 250;

    ExpandingBox(QWidget *child, bool open, int topGap = 0, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    // How long opening and closing take (250 ms unless set).
    void setDuration(int ms) { m_animation.setDuration(ms); }
    // How open the box is now: 0 closed, 1 open.
    qreal openness() const;
    bool isAnimating() const { return m_animation.isRunning(); }
    // The height of the box when open, at `width`.
    int fullHeight(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChild();

    QPointer<QWidget> m_child;
    bool m_open;
    int m_topGap;
    qreal m_from = 0; // the openness the running animation started from
    TimedAnimation m_animation;
};

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/theme/kit_widget.h"

#include <memory>

class QAbstractScrollArea;
class QScrollBar;

namespace tovrik_ui {

class ClockTimer;

// The kit's scrollbar over a scroll area's content: 12 thick, fully rounded thumb
// (surfaceElevated2) and track (surfaceInput), 8 pixels in from the edges; the thumb can be
// dragged. Always shown when asked, else shown while the content scrolls.
class CScrollbar : public KitWidget {
    Q_OBJECT
public:
    static constexpr int thickness = 12;
    static constexpr int padding = 8;

    CScrollbar(QAbstractScrollArea *area, bool alwaysShown, QWidget *parent = nullptr);
    QRectF thumbRect() const;
    QRectF trackRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void place();
    void onScrolled();

    QAbstractScrollArea *m_area;
    QScrollBar *m_bar;
    bool m_alwaysShown;
    bool m_dragging = false;
    qreal m_dragOffset = 0;
    std::shared_ptr<ClockTimer> m_hideTimer;
};

} // namespace tovrik_ui

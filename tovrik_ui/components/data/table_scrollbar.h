#pragma once

#include "tovrik_ui/theme/kit_widget.h"

class QScrollBar;

namespace tovrik_ui {

// The horizontal scrollbar a scrolling CTable shows at its bottom edge, over the last row's
// padding: a rounded track and thumb, both always visible while there is anything to scroll. The
// thumb can be dragged; a press on the track pages towards it.
class TableScrollbar : public KitWidget {
    Q_OBJECT
public:
    static constexpr int thickness = 8;

    TableScrollbar(QScrollBar *bar, QWidget *parent);
    QRectF thumbRect() const;
    QRectF trackRect() const { return QRectF(rect()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QScrollBar *m_bar;
    bool m_dragging = false;
    qreal m_dragOffset = 0;
};

} // namespace tovrik_ui

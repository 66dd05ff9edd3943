#pragma once

#include "tovrik_ui/theme/kit_widget.h"

class QAbstractScrollArea;

namespace tovrik_ui {

enum class CScrollDirection { vertical };

// A height-limited scroll area with scroll hints: while its content can scroll, an upward caret
// shows near the top unless it is scrolled to within 10 pixels of the top, and a downward caret
// near the bottom unless within 10 pixels of the end. The hints take no input.
class CScrollableSurface : public KitWidget {
    Q_OBJECT
public:
    CScrollableSurface(QAbstractScrollArea *content, int maxHeight, int hintInset = 0,
                       CScrollDirection direction = CScrollDirection::vertical, QWidget *parent = nullptr);

    bool atTop() const { return m_atTop; }
    bool atBottom() const { return m_atBottom; }
    bool canScroll() const { return m_canScroll; }
    bool showsUpperHint() const { return m_canScroll && !m_atTop; }
    bool showsLowerHint() const { return m_canScroll && !m_atBottom; }
    QAbstractScrollArea *content() const { return m_content; }

    QSize sizeHint() const override;
    // Re-reads the scroll position (also runs on every scroll and range change).
    void checkScroll();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Hints;

    QAbstractScrollArea *m_content;
    int m_maxHeight;
    int m_hintInset;
    Hints *m_hints;
    bool m_atTop = true;
    bool m_atBottom = false;
    bool m_canScroll = false;
};

} // namespace tovrik_ui

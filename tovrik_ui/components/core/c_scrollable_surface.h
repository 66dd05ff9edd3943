#pragma once

#include <QWidget>

class QAbstractScrollArea;

namespace tovrik_ui {

enum class CScrollDirection { vertical };

// A height-limited scroll area with scroll hints: while its content can scroll, an upward caret
// shows near the top unless it is scrolled to within 10 pixels of the top, and a downward caret
// near the bottom unless within 10 pixels of the end. The hints take no input.
class CScrollableSurface : public QWidget {
    Q_OBJECT
public:
    CScrollableSurface(QAbstractScrollArea *content, int maxHeight, int hintInset = 0,
                       CScrollDirection direction = CScrollDirection::vertical, QWidget *parent = nullptr);

    bool atTop() const { return atTop_; }
    bool atBottom() const { return atBottom_; }
    bool canScroll() const { return canScroll_; }
    bool showsUpperHint() const { return canScroll_ && !atTop_; }
    bool showsLowerHint() const { return canScroll_ && !atBottom_; }
    QAbstractScrollArea *content() const { return content_; }

    QSize sizeHint() const override;
    // Re-reads the scroll position (also runs on every scroll and range change).
    void checkScroll();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Hints;

    QAbstractScrollArea *content_;
    int maxHeight_;
    int hintInset_;
    Hints *hints_;
    bool atTop_ = true;
    bool atBottom_ = false;
    bool canScroll_ = false;
};

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik {

// The centred line of a number sheet that says how far the count moved: "Increased by n" in
// green or "Decreased by n" in red, nothing at 0. A new line slides in from 30 % of its height
// above (increase) or below (decrease) while fading in, over 150 ms with an ease-out cubic curve;
// the old line fades out.
class CountDeltaLine : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr int switchMs = 150;
    static constexpr qreal slideFraction = 0.3;

    explicit CountDeltaLine(int delta = 0, QWidget *parent = nullptr);

    void setDelta(int delta);
    int delta() const { return m_delta; }
    // The line shown (empty at 0).
    QString text() const;
    bool isSwitching() const { return m_switch.isRunning(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static tovrik_ui::UiText lineFor(int delta);
    void paintLine(QPainter &painter, tovrik_ui::ShownText &line, int delta, qreal opacity, qreal shift);

    int m_delta;
    int m_previousDelta = 0;
    tovrik_ui::ShownText m_line;
    tovrik_ui::ShownText m_previous;
    tovrik_ui::TimedAnimation m_switch;
};

} // namespace tovrik

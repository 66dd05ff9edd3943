#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik {

// The label of a number sheet's confirm button: "Count: " and the count in bold on-primary, then,
// with the delta shown and not 0, the signed change in parentheses in green or red. A new count
// switches in over 150 ms: the old number fades and shrinks out while the new one fades and grows
// in. It stands in the button in place of a painted label, so the button stays while it changes.
class CountConfirmLabel : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr int switchMs = 150;
    static constexpr qreal smallestScale = 0.8;

    CountConfirmLabel(int count, int delta, bool showDelta, QWidget *parent = nullptr);

    void setCount(int count, int delta);
    // The label as read: "Count: 3 (-2)".
    QString text() const;
    bool isSwitching() const { return m_switch.isRunning(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString deltaText() const;
    tovrik_ui::TextStyle style() const;
    qreal inset() const;
    QSizeF sizeOf(tovrik_ui::ShownText &text, const tovrik_ui::TextStyle &style) const;

    tovrik_ui::ShownText m_prefix;
    mutable tovrik_ui::ShownText m_number;
    mutable tovrik_ui::ShownText m_previousNumber;
    mutable tovrik_ui::ShownText m_delta;
    int m_count;
    int m_deltaValue;
    bool m_showDelta;
    tovrik_ui::TimedAnimation m_switch;
};

} // namespace tovrik

#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/text_block.h"

#include <QColor>
#include <QPointer>

#include <functional>

namespace tovrik {

class ThemedShowcase;

// One highlight of the feature tour, laid over the whole window: black at 75 % everywhere but a
// cut-out around the target (its bounds grown by 8, the target's corner radius), and the tooltip
// beside the target ("[counter] title" in bold 16, the description in regular 14 on the scheme's
// card colour, padding 16, radius 12). The tooltip grows in over 300 ms (ease-in), then floats 7
// up and down every 2 s. A tap on the dimmed area or the target plays the tooltip away and then
// reports the highlight as done; a tap on the tooltip does nothing. Escape ends the whole tour
// (`onSkip`) at once.
class ShowcaseOverlay : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr int cutOutGrowth = 8, tooltipPadding = 16, tooltipRadius = 12, tooltipGap = 16, tooltipMaxWidth = 320,
                         windowMargin = 16, enterMs = 300, floatCycleMs = 2000, floatDistance = 7;
    static inline const QColor dimColor = QColor::fromRgbF(0, 0, 0, 0.75);

    ShowcaseOverlay(ThemedShowcase *target, QString counter, std::function<void()> onDone, std::function<void()> onSkip = {});

    // The title line as shown: "[" counter "] " title.
    QString titleText() const;
    QString descriptionText() const;
    // In this overlay's coordinates.
    QRectF cutOut() const;
    QRectF tooltipRect() const;
    bool isLeaving() const { return m_leaving; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void leave();
    QSizeF tooltipSize() const;

    QPointer<ThemedShowcase> m_target;
    QString m_counter;
    std::function<void()> m_onDone;
    std::function<void()> m_onSkip;
    tovrik_ui::TimedAnimation m_enter;
    tovrik_ui::TimedAnimation m_float;
    bool m_leaving = false;
    bool m_pressedOutside = false;
    mutable tovrik_ui::TextBlock m_title;
    mutable tovrik_ui::TextBlock m_description;
};

} // namespace tovrik

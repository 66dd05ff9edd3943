#pragma once

#include "tovrik_ui/components/cards/arranged_widget.h"
#include "tovrik_ui/utils/shown_text.h"

#include <QMargins>

#include <optional>

namespace tovrik_ui {

// The steps of a flow, counted from 1: steps before `currentStep` are done (a check on green),
// the current one shows its number on the primary accent, later ones their number on surfaceInput;
// connectors between done steps and their successors are green. With fillWidth the steps spread
// over the width with each title centred under its circle (kept inside the widget, whose height
// includes the titles); without it they form a compact centred row.
class CStepper : public ArrangedWidget {
    Q_OBJECT
public:
    enum class StepState { done, current, upcoming };
    static constexpr qreal circleSize = 40;

    struct Options {
        int currentStep = 1;
        QList<UiText> steps{};
        std::optional<QMargins> padding{}; // fillWidth only
        bool fillWidth = true;
    };

    explicit CStepper(Options options, QWidget *parent = nullptr);

    int currentStep() const { return m_current; }
    void setCurrentStep(int step);
    int stepCount() const { return int(m_titles.size()); }
    // The state of step `step` (from 1).
    StepState stateOf(int step) const;
    static StepState stateOf(int step, int currentStep);

    // Where the parts lie at the current width (index 0 is step 1; connector i joins steps i+1 and i+2).
    QRectF circleRect(int index) const { return places(width()).circles.value(index); }
    QRectF titleRect(int index) const { return places(width()).titles.value(index); }
    QRectF connectorRect(int index) const { return places(width()).connectors.value(index); }
    QColor circleColor(int index) const;
    QColor connectorColor(int index) const;
    TextStyle titleStyle(int index) const;

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override;

private:
    struct Places {
        QList<QRectF> circles, titles, connectors;
        int height = 0;
    };
    Places places(int width) const;
    Places spread(int width) const;
    Places compact(int width) const;

    int m_current;
    QList<ShownText> m_titles;
    QList<ShownText> m_numbers;
    QMargins m_padding;
    bool m_fillWidth;
};

} // namespace tovrik_ui

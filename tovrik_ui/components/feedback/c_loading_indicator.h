#pragma once

#include "tovrik_ui/components/feedback/progress_spinner.h"

#include <optional>

namespace tovrik_ui {

enum class CLoadingIndicatorSize { small, medium, large };

// The kit's spinner in a square box: small 16 and medium 20 with a stroke of 2 in the tertiary
// text colour, large 48 with a stroke of 4 in primary (or the given colour). An arc turns while
// its length grows and shrinks, on the AnimationClock, while the spinner is shown.
class CLoadingIndicator : public ProgressSpinner {
    Q_OBJECT
public:
    static constexpr int cycleMs = 1333;

    struct Metrics {
        int box;
        qreal stroke;
    };
    static Metrics metrics(CLoadingIndicatorSize size);

    explicit CLoadingIndicator(CLoadingIndicatorSize size = CLoadingIndicatorSize::medium,
                               std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    CLoadingIndicatorSize indicatorSize() const { return m_size; }
    QColor color() const;
    // The arc now: where it starts and how long it is, in degrees.
    qreal startAngle() const;
    qreal sweepAngle() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal phase() const;

    CLoadingIndicatorSize m_size;
    std::optional<QColor> m_color;
};

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/theme/text_span.h"

#include <optional>

namespace tovrik_ui {

class CBarChart;

// The plotting box of a CBarChart: the grid, the bars, the axis labels and titles and the
// tooltips, exactly the chart's height high. The chart owns the data and the selection; the plot
// animates the bar heights (and the top of the axis) to new data over 150 ms.
class BarPlot : public KitWidget {
    Q_OBJECT
public:
    static constexpr int animationMs = 150;
    static constexpr qreal leftLabelsWidth = 32, yTitleWidth = 32, bottomLabelsHeight = 22, xTitleHeight = 24;
    static constexpr qreal groupSpace = 2;

    explicit BarPlot(CBarChart *chart);

    // Around a change of the chart's data: keeps the bars as drawn now, then animates from them
    // to the new ones (when asked).
    void aboutToChange();
    void dataChanged(bool animate);

    // Where the bars are drawn (between the axes).
    QRectF chartRect() const;
    // The bar as drawn now; a zero bar without stub is a line at the base.
    QRectF rodRect(int group, int rod) const;
    // The bar under a point (with a few pixels of tolerance sideways).
    std::optional<std::pair<int, int>> hitTest(QPointF point) const;
    // The grid lines' values, the texts of the left axis and the indexes of the x labels drawn.
    QList<double> gridLineValues() const;
    QList<std::pair<double, QString>> yLabels() const;
    QList<int> xLabelIndexes() const;
    // The box x label `index` is drawn in: centred under its bar, moved inside the plot where it
    // would stick out past an end (the last of many thin bars).
    QRectF xLabelRect(int index) const;
    // The bar whose tooltip is pinned (the selection, when it names a bar of the data).
    std::optional<std::pair<int, int>> pinnedTooltip() const;
    // The one tooltip drawn: the hovered bar's, else the pinned one.
    std::optional<std::pair<int, int>> shownTooltip() const;
    // The tooltip's lines of a bar, as plain text.
    QStringList tooltipText(int group, int rod) const;
    QRectF tooltipRect(int group, int rod) const;
    bool isAnimating() const { return m_anim.isRunning(); }
    qreal shownMaxY() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Forgets the bar under the pointer (the page scrolled it away).
    void dropHover();
    using Lines = QList<QList<TextSpan::Run>>;
    Lines tooltipLines(int group, int rod) const;
    double shownValue(int group, int rod) const;
    void paintTooltip(QPainter &painter, int group, int rod) const;
    // The y of a value in the chart rectangle.
    qreal yOf(double value) const;

    CBarChart *m_chart;
    QList<QList<double>> m_from;
    double m_fromMaxY = 0;
    TimedAnimation m_anim;
    std::optional<std::pair<int, int>> m_hover;
    bool m_pressed = false;
};

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <optional>

namespace tovrik_ui {

class CPieChart;

// The pie of a CPieChart: a box w × w / 1.5 (w: the width, at most the chart's size cap), centred,
// holding a ring of slices around a hole of radius 50, each 45 deep (55 while selected) and 1
// apart, titled with its percentage. New data animates over 150 ms.
class PiePlot : public KitWidget {
    Q_OBJECT
public:
    static constexpr int animationMs = 150;
    static constexpr qreal holeRadius = 50, sliceRadius = 45, selectedRadius = 55, sliceSpace = 1;

    explicit PiePlot(CPieChart *chart);

    void aboutToChange();
    void dataChanged(bool animate);

    // The pie's box at the current width.
    QRectF pieBox() const { return boxFor(width()); }
    QRectF boxFor(int width) const;
    // The slice under a point (-1 when none).
    int sectionAt(QPointF point) const;
    // Where the title of a slice is centred, and its colour: black on light slices, white on dark.
    QPointF titleCentre(int index) const;
    static QColor titleColorOn(const QColor &slice);
    // The start and the sweep of a slice, in degrees clockwise from three o'clock.
    std::pair<qreal, qreal> sliceAngles(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    double shownValue(int index) const;
    double shownTotal() const;
    qreal radiusOf(int index) const;

    CPieChart *m_chart;
    QList<double> m_from;
    TimedAnimation m_anim;
};

} // namespace tovrik_ui

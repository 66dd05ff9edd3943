/*
 * Draws the chart's points as a ring and turns presses into slice indexes. The points and the
 * selection stay in CPieChart and are read from there each time; the plot itself keeps the
 * animation and its starting values. Painting, title placement and hit testing share
 * sliceAngles(), which counts degrees clockwise from the right-hand side. For an animated change
 * the chart calls aboutToChange() while the old points are still in place, then dataChanged() with
 * the new ones.
 */
#include "tovrik_ui/components/charts/c_pie_plot.h"

#include "tovrik_ui/components/charts/c_pie_chart.h"
#include "tovrik_ui/utils/number_format.h"
#include "tovrik_ui/utils/text_block.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace tovrik_ui {

namespace {
qreal piePlotLerp(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

// The relative luminance of a colour (sRGB channels made linear).
qreal luminance(const QColor &c)
{
    const auto linear = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

qreal degrees(qreal radians) { return radians * 180 / std::numbers::pi; }
} // namespace

PiePlot::PiePlot(CPieChart *chart) : KitWidget(chart), m_chart(chart), m_anim(animationMs, [](qreal t) { return t; }, this)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Lets the layout ask heightForWidth(), as the height follows from the width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&m_anim, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// Caps the width at maxSize, centres the box and keeps it at 3 : 2. With a maximum of 400, a width
// of 600 gives a box at x = 100, 400 wide and about 266.7 high, which heightForWidth() rounds up
// to 267.
QRectF PiePlot::boxFor(int width) const
{
    const qreal w = std::min<qreal>(width, m_chart->options().maxSize);
    return QRectF((width - w) / 2, 0, w, w / 1.5);
}

int PiePlot::heightForWidth(int width) const { return static_cast<int>(std::ceil(boxFor(width).height())); }

QSize PiePlot::sizeHint() const
{
    const int w = static_cast<int>(m_chart->options().maxSize);
    return {w, heightForWidth(w)};
}

// Records the values as drawn, not their targets, so a change in the middle of an animation goes
// on from what is on screen.
void PiePlot::aboutToChange()
{
    m_from.clear();
    for (int i = 0; i < m_chart->displayedPoints().size(); ++i)
        m_from.append(shownValue(i));
}

void PiePlot::dataChanged(bool animate)
{
    if (animate)
        m_anim.start();
    updateGeometry();
    update();
}

double PiePlot::shownValue(int index) const
{
    const double target = double(m_chart->displayedPoints()[index].value);
    if (!m_anim.isRunning())
        return target;
    // Old and new values are matched by position, and a position that had no value grows from 0.
    // Going from 10 to 30, an animation value of 0.5 shows 20.
    return piePlotLerp(index < m_from.size() ? m_from[index] : 0, target, m_anim.value());
}

double PiePlot::shownTotal() const
{
    double total = 0;
    // Negative values count as 0, here and in sliceAngles(), so the sweeps still add up to the
    // full circle.
    for (int i = 0; i < m_chart->displayedPoints().size(); ++i)
        total += std::max(0.0, shownValue(i));
    return total;
}

qreal PiePlot::radiusOf(int index) const { return m_chart->selectedIndex() == index ? selectedRadius : sliceRadius; }

std::pair<qreal, qreal> PiePlot::sliceAngles(int index) const
{
    const double total = shownTotal();
    // Without a positive total there is nothing to divide by, so the slice is empty.
    if (!(total > 0))
        return {0, 0};
    // Sums the slices before this one: for the values 1, 1 and 2, the last slice starts at 180 and
    // sweeps 180.
    qreal start = 0;
    for (int i = 0; i < index; ++i)
        start += std::max(0.0, shownValue(i)) / total * 360;
    return {start, std::max(0.0, shownValue(index)) / total * 360};
}

QPointF PiePlot::titleCentre(int index) const
{
    const auto [start, sweep] = sliceAngles(index);
    const qreal mid = (start + sweep / 2) * std::numbers::pi / 180;
    // Halfway through the thickness of the ring, so the title moves outwards when its slice is
    // selected and grows.
    const qreal r = holeRadius + radiusOf(index) * 0.5;
    const QPointF c = pieBox().center();
    return c + QPointF(std::cos(mid) * r, std::sin(mid) * r); // clockwise: y grows downwards
}

QColor PiePlot::titleColorOn(const QColor &slice) { return luminance(slice) > 0.5 ? Qt::black : Qt::white; }

int PiePlot::sectionAt(QPointF point) const
{
    const QPointF d = point - pieBox().center();
    const qreal distance = std::hypot(d.x(), d.y());
    qreal angle = degrees(std::atan2(d.y(), d.x()));
    // atan2 answers -180 to 180 while slices run from 0 to 360: a point straight above the centre
    // comes as -90 and becomes 270.
    if (angle < 0)
        angle += 360;
    for (int i = 0; i < m_chart->displayedPoints().size(); ++i) {
        const auto [start, sweep] = sliceAngles(i);
        // The end angle is excluded, so a shared edge belongs to the next slice. The hole and the
        // area outside the slice's own radius do not count as hits, but the thin space left
        // between slices when painting does.
        if (sweep > 0 && angle >= start && angle < start + sweep && distance >= holeRadius &&
            distance <= holeRadius + radiusOf(i))
            return i;
    }
    return -1;
}

void PiePlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<CPieChartData> &points = m_chart->displayedPoints();
    const QPointF c = pieBox().center();
    if (!(shownTotal() > 0)) {
        // Nothing to share out: an empty ring in the divider colour.
        QPainterPath ring;
        // The path's default odd-even fill leaves the inner circle open.
        ring.addEllipse(c, holeRadius + sliceRadius, holeRadius + sliceRadius);
        ring.addEllipse(c, holeRadius, holeRadius);
        painter.fillPath(ring, scheme().divider);
        return;
    }
    for (int i = 0; i < points.size(); ++i) {
        auto [start, sweep] = sliceAngles(i);
        if (sweep <= 0)
            continue;
        const qreal outer = holeRadius + radiusOf(i);
        // The 1-pixel space between slices, as an angle at the middle of the ring.
        const qreal gap = points.size() > 1 ? degrees(sliceSpace / (holeRadius + radiusOf(i) / 2)) : 0;
        // Takes half the space off each side: a start of 90, a sweep of 60 and a gap of 2 become
        // 91 and 58. A slice thinner than the gap shrinks to nothing.
        start += gap / 2;
        sweep = std::max<qreal>(0, sweep - gap);
        QPainterPath path;
        const QRectF outerBox(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer);
        const QRectF innerBox(c.x() - holeRadius, c.y() - holeRadius, 2 * holeRadius, 2 * holeRadius);
        // Qt measures angles anticlockwise: negate to go clockwise.
        path.arcMoveTo(outerBox, -start);
        path.arcTo(outerBox, -start, -sweep);
        // Runs back along the inner edge; arcTo() draws the straight side that joins the two arcs,
        // and closing the path draws the other.
        path.arcTo(innerBox, -(start + sweep), sweep);
        path.closeSubpath();
        painter.fillPath(path, points[i].color);
    }
    // Titles get a pass of their own, so that no slice is painted over them.
    for (int i = 0; i < points.size(); ++i) {
        if (sliceAngles(i).second <= 0)
            continue;
        // Shows the final percentage from the start, even while the slices are still moving.
        const TextBlock title(toPercentageString(points[i].percentage),
                              AppTextStyles::bold14().copyWith(titleColorOn(points[i].color)));
        const QSizeF size = title.lineSize();
        const QPointF at = titleCentre(i);
        title.paintLine(painter, QRectF(at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height()),
                        Qt::AlignCenter);
    }
}

void PiePlot::mousePressEvent(QMouseEvent *event)
{
    // Only the start of a tap counts.
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    // A press that hits no slice passes -1, which clears the selection.
    m_chart->tapSection(sectionAt(event->position()));
}

} // namespace tovrik_ui

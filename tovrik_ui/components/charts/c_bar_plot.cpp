/*
 * Lays out, animates and paints the bars of a chart, and turns mouse input into a hover tooltip or
 * a tap handed to the chart. Geometry starts from chartRect, and heights go through yOf, so grid,
 * bars, labels and tooltips share one scale even in mid-animation. Values, options and selection
 * are read from the chart on each call; the plot keeps the animation's starting heights, the
 * hovered bar and the pressed flag. A data change needs aboutToChange while the old data is still
 * in place and dataChanged once the new data is there.
 */
#include "tovrik_ui/components/charts/c_bar_plot.h"

#include "tovrik_ui/components/charts/c_bar_chart.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/text_block.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal topInset = 10, xLabelPadding = 4, yTitlePadding = 12, hitTolerance = 4;
constexpr qreal tooltipPadH = 12, tooltipPadV = 8, tooltipMargin = 8, tooltipRadius = 4, tooltipBorder = 2;

qreal lerp(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

// Splits runs at their line breaks into lines of runs.
QList<QList<TextSpan::Run>> splitLines(const QList<TextSpan::Run> &runs)
{
    // Starts with one empty line, so lines.last() is valid for the first run.
    QList<QList<TextSpan::Run>> lines(1);
    for (const TextSpan::Run &run : runs) {
        // A run "a\nb" gives the parts "a" and "b": the first continues the current line, each
        // later one opens a new line, and all keep the run's style.
        const QStringList parts = run.text.split(u'\n');
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0)
                lines.append(QList<TextSpan::Run>());
            if (!parts[i].isEmpty())
                lines.last().append(TextSpan::Run{parts[i], run.style});
        }
    }
    // Empty lines are dropped at both ends but kept in between; text with nothing in it ends as an
    // empty list.
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

// The chart must already be able to answer chartHeight() here. The animation stores no heights:
// each tick just asks for a repaint, and painting works out the heights from the animation's
// current value.
BarPlot::BarPlot(CBarChart *chart)
    : KitWidget(chart), m_chart(chart), m_anim(animationMs, [](qreal t) { return t; }, this)
{
    setFixedHeight(static_cast<int>(std::lround(chart->chartHeight())));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without tracking, move events come only while a button is held, and hovering would show no
    // tooltip.
    setMouseTracking(true);
    connect(&m_anim, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize BarPlot::sizeHint() const { return {320, static_cast<int>(std::lround(m_chart->chartHeight()))}; }

// Has to run while the chart still holds the old data, because shownValue reads it. During a
// running animation it records the in-between state: a bar halfway from 10 to 20 is kept as 15, so
// the next change goes on from there without a jump.
void BarPlot::aboutToChange()
{
    // The bars as they are drawn now, to grow the new ones from (new bars grow from 0).
    QList<QList<double>> shown;
    for (int i = 0; i < m_chart->dataCount(); ++i) {
        QList<double> group;
        for (int j = 0; j < m_chart->seriesCount(); ++j)
            group.append(shownValue(i, j));
        shown.append(group);
    }
    // Stored only after the loop, since shownValue interpolates from the previous m_from while the
    // new list is being built.
    m_fromMaxY = shownMaxY();
    m_from = shown;
}

void BarPlot::dataChanged(bool animate)
{
    if (animate)
        m_anim.start();
    // The hovered indexes may name a different bar in the new data, so they are forgotten until
    // the next mouse move.
    m_hover.reset();
    update();
}

// The top of the axis moves together with the bars: from 100 to 200 it is 150 when the animation's
// value is 0.5.
qreal BarPlot::shownMaxY() const
{
    const double target = m_chart->maxY();
    return m_anim.isRunning() ? lerp(m_fromMaxY, target, m_anim.value()) : target;
}

double BarPlot::shownValue(int group, int rod) const
{
    const double target = m_chart->valueAt(group, rod);
    if (!m_anim.isRunning())
        return target;
    // A group or series the old data did not have starts from 0.
    const double from = group < m_from.size() && rod < m_from[group].size() ? m_from[group][rod] : 0;
    return lerp(from, target, m_anim.value());
}

QRectF BarPlot::chartRect() const
{
    // With x labels and both titles, a plot of 320 × 200 has left 64 and bottom 46, so the
    // rectangle starts at (64, 10) and measures 256 × 144. The lower bound of 0 keeps the size
    // from going negative in a very small widget.
    const CBarChartOptions &o = m_chart->options();
    const qreal left = leftLabelsWidth + (o.yAxisLabel ? yTitleWidth : 0);
    const qreal bottom = (o.showXLabels ? bottomLabelsHeight : 0) + (o.xAxisLabel ? xTitleHeight : 0);
    // The top label is centred on its line: room for its upper half.
    return QRectF(left, topInset, std::max<qreal>(0, width() - left), std::max<qreal>(0, height() - bottom - topInset));
}

// Scales against the animated top: in a rectangle 144 high with its bottom at 154, 50 of 200 is 36
// up, at y 118. The clamp puts negative values on the base and values above the top on the upper
// edge.
qreal BarPlot::yOf(double value) const
{
    const QRectF c = chartRect();
    const qreal top = shownMaxY();
    // An all-zero chart has no height to divide by: everything sits on the base.
    if (!(top > 0))
        return c.bottom();
    return c.bottom() - std::clamp(value / top, 0.0, 1.0) * c.height();
}

// Each group is centred in an equal slot. With the rectangle at 64, 256 wide, 4 groups and 2
// series of width 10, a slot is 64 and a group 22 wide; group 1 is centred at 160, so its bars
// start at 149 and 161.
QRectF BarPlot::rodRect(int group, int rod) const
{
    const int n = m_chart->dataCount(), s = m_chart->seriesCount();
    // Also keeps the division by n below from meeting 0: with no data, no group index passes.
    if (group < 0 || group >= n || rod < 0 || rod >= s)
        return {};
    const QRectF c = chartRect();
    const qreal bw = m_chart->barWidth();
    const qreal slot = c.width() / n;
    const qreal groupWidth = s * bw + (s - 1) * groupSpace;
    const qreal slotLeft = c.left() + slot * (group + 0.5) - groupWidth / 2 + rod * (bw + groupSpace);
    const double value = shownValue(group, rod);
    // Decided by the chart's value, not the animated one, so a bar going to 0 turns into its stub
    // at once instead of shrinking. A bar 20 wide gets a stub 7 wide, set in by 6.5.
    if (m_chart->valueAt(group, rod) == 0 && m_chart->options().showZeroBars) {
        const qreal stubWidth = bw * 0.35;
        // 1.5 % of the axis: an all-zero chart (maxY 0) leaves its stubs flat.
        const qreal top = yOf(shownMaxY() * 0.015);
        return QRectF(slotLeft + (bw - stubWidth) / 2, top, stubWidth, c.bottom() - top);
    }
    const qreal top = yOf(value);
    return QRectF(slotLeft, top, bw, c.bottom() - top);
}

// Compares only x with the bars once y is inside the chart, so the space above a short bar, or
// above a zero one, counts as that bar. The tolerance of neighbours in a group overlaps, and the
// first match wins: with bars at 149–159 and 161–171, x 162 gives the left one.
std::optional<std::pair<int, int>> BarPlot::hitTest(QPointF point) const
{
    const QRectF c = chartRect();
    if (point.y() < c.top() || point.y() > c.bottom())
        return std::nullopt;
    for (int i = 0; i < m_chart->dataCount(); ++i) {
        for (int j = 0; j < m_chart->seriesCount(); ++j) {
            const QRectF r = rodRect(i, j);
            if (point.x() >= r.left() - hitTolerance && point.x() <= r.right() + hitTolerance)
                return std::pair{i, j};
        }
    }
    return std::nullopt;
}

// The step belongs to the new data while the top is still moving, so the number of lines can
// change during the animation.
QList<double> BarPlot::gridLineValues() const
{
    QList<double> values;
    const double top = shownMaxY(), step = m_chart->interval();
    // Multiplying instead of adding up keeps rounding errors from piling up, and 1e-9 keeps a line
    // that falls right on the top: top 100 and step 25 give 0, 25, 50, 75 and 100. The limit on k
    // ends the loop even for a tiny step.
    for (int k = 0; k * step <= top + 1e-9 && k < 1000; ++k)
        values.append(k * step);
    return values;
}

// Uses the final top, so the set of labels stays the same during an animation while yOf moves
// them. Zero and the top itself get no label: top 100 and step 25 give 25, 50 and 75.
QList<std::pair<double, QString>> BarPlot::yLabels() const
{
    QList<std::pair<double, QString>> labels;
    const double top = m_chart->maxY(), step = m_chart->interval();
    for (int k = 1; k * step < top && k < 1000; ++k)
        labels.append({k * step, bar_chart_math::formatYValue(k * step)});
    return labels;
}

QRectF BarPlot::xLabelRect(int index) const
{
    const QRectF c = chartRect();
    const int n = m_chart->dataCount();
    const qreal slot = n > 0 ? c.width() / n : c.width();
    // At least 28 wide even when the slots are thinner, but never wider than the plot, which would
    // give the clamp below a negative upper bound. In a plot 320 wide with 48 slots of 6 from x
    // 32, the last label is centred at 317 and would start at 303; it is moved to 292.
    const qreal w = std::min<qreal>(std::max<qreal>(slot, 28), width());
    const qreal left = std::clamp<qreal>(c.left() + slot * (index + 0.5) - w / 2, 0, width() - w);
    return QRectF(left, c.bottom(), w, bottomLabelsHeight - xLabelPadding);
}

QList<int> BarPlot::xLabelIndexes() const
{
    QList<int> shown;
    if (!m_chart->options().showXLabels)
        return shown;
    for (int i = 0; i < m_chart->dataCount(); ++i) {
        if (bar_chart_math::showsXLabel(i, m_chart->dataCount(), m_chart->options().maxVisibleXLabels))
            shown.append(i);
    }
    return shown;
}

// The selection is the chart's and may lie outside the present data, so it is checked on each call
// and left unchanged.
std::optional<std::pair<int, int>> BarPlot::pinnedTooltip() const
{
    const auto &sel = m_chart->selection();
    if (!sel || sel->first < 0 || sel->first >= m_chart->dataCount() || sel->second < 0 ||
        sel->second >= m_chart->seriesCount())
        return std::nullopt;
    return sel;
}

std::optional<std::pair<int, int>> BarPlot::shownTooltip() const
{
    // Only the upper bounds need a check, as hitTest gives no negative indexes.
    if (m_hover && m_hover->first < m_chart->dataCount() && m_hover->second < m_chart->seriesCount())
        return m_hover;
    return pinnedTooltip();
}

// The group and rod must be in range, because the lists are indexed unchecked. Whenever `custom`
// stays unset the default text is used: "Label\n42" for a single series, "Group\nSeries: 42" for a
// grouped chart. The cast cuts off decimals, so 42.9 reads 42.
BarPlot::Lines BarPlot::tooltipLines(int group, int rod) const
{
    const CustomColorScheme &s = scheme();
    const CBarChartOptions &o = m_chart->options();
    const TextStyle base = s.textStyles.regular14Primary();
    std::optional<QList<TextSpan>> custom;
    TextSpan title;
    if (!m_chart->isGrouped()) {
        const CBarChartData &bar = m_chart->data()[group];
        if (o.tooltipBuilder)
            custom = o.tooltipBuilder(bar, s);
        if (!custom)
            title = TextSpan{bar.label, base,
                             {TextSpan{QStringLiteral("\n") + QString::number(static_cast<qint64>(bar.value)),
                                       s.textStyles.bold14Primary(), {}}}};
    } else {
        const CGroupedBarChartData &g = m_chart->groupedData()[group];
        const CBarChartSeries &series = m_chart->series()[rod];
        const double value = g.valueFor(series.key);
        if (o.groupTooltipBuilder)
            custom = o.groupTooltipBuilder(g, series, value, s);
        if (!custom)
            title = TextSpan{UiText(textOf(g.label) + u'\n'), base,
                             {TextSpan{UiText(textOf(series.label) + QStringLiteral(": ")), s.textStyles.regular14Secondary(), {}},
                              TextSpan{QString::number(static_cast<qint64>(value)), s.textStyles.bold14Primary(), {}}}};
    }
    if (custom)
        title = TextSpan{QString(), base, *custom};
    return splitLines(title.flatten(base, texts()));
}

QStringList BarPlot::tooltipText(int group, int rod) const
{
    QStringList out;
    for (const auto &line : tooltipLines(group, rod)) {
        QString text;
        for (const auto &run : line)
            text += run.text;
        out.append(text);
    }
    return out;
}

// Two lines of 60 × 20 and 40 × 20 make a box of 84 × 56. It sits 8 above the bar and follows it
// during the animation. For a bar whose top is at 30 that would be y -34, so the box stays at 0
// and covers part of the bar.
QRectF BarPlot::tooltipRect(int group, int rod) const
{
    const Lines lines = tooltipLines(group, rod);
    qreal w = 0, h = 0;
    for (const auto &line : lines) {
        TextBlock block;
        block.setRuns(line);
        const QSizeF size = block.lineSize();
        w = std::max(w, size.width());
        h += size.height();
    }
    w += 2 * tooltipPadH;
    h += 2 * tooltipPadV;
    const QRectF rod_ = rodRect(group, rod);
    qreal x = rod_.center().x() - w / 2;
    // Kept inside the chart sideways.
    x = std::clamp(x, 0.0, std::max(0.0, width() - w));
    const qreal y = std::max(0.0, rod_.top() - tooltipMargin - h);
    return QRectF(x, y, w, h);
}

// Goes through the same lines and heights as tooltipRect; the two must stay in step for the text
// to fit its box.
void BarPlot::paintTooltip(QPainter &painter, int group, int rod) const
{
    const CustomColorScheme &s = scheme();
    const QRectF box = tooltipRect(group, rod);
    BoxPainter::paintBox(painter, box, CornerRadii::all(tooltipRadius), s.surfaceElevated2, s.divider, tooltipBorder);
    qreal y = box.top() + tooltipPadV;
    for (const auto &line : tooltipLines(group, rod)) {
        TextBlock block;
        block.setRuns(line);
        const qreal h = block.lineSize().height();
        block.paintLine(painter, QRectF(box.left(), y, box.width(), h), Qt::AlignHCenter | Qt::AlignVCenter);
        y += h;
    }
}

// Painted back to front: the grid under the bars, and the tooltip last so that nothing covers it.
void BarPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    const CBarChartOptions &o = m_chart->options();
    const QRectF c = chartRect();
    const int n = m_chart->dataCount(), sc = m_chart->seriesCount();

    // The horizontal grid.
    painter.setPen(Qt::NoPen);
    for (double v : gridLineValues())
        painter.fillRect(QRectF(c.left(), std::round(yOf(v)) - 0.5, c.width(), 1), s.divider);

    // The left axis: its labels and its title.
    const TextStyle axisStyle = s.textStyles.regular14Secondary();
    const qreal labelsLeft = o.yAxisLabel ? yTitleWidth : 0;
    for (const auto &[value, text] : yLabels()) {
        TextBlock label(text, axisStyle);
        const qreal h = label.lineSize().height();
        label.paintLine(painter, QRectF(labelsLeft, yOf(value) - h / 2, leftLabelsWidth - 4, h),
                        Qt::AlignRight | Qt::AlignVCenter);
    }
    if (o.yAxisLabel) {
        TextBlock title(textOf(*o.yAxisLabel), s.textStyles.regular14Tertiary());
        const qreal h = title.lineSize().height();
        painter.save();
        // After the turn, x runs up the widget and y to the right, so the title's rectangle is as
        // long as the chart is high and centred on its middle. A title 18 high takes up x 2 to 20.
        painter.translate(yTitleWidth - yTitlePadding - h, c.center().y());
        painter.rotate(-90);
        title.paintLine(painter, QRectF(-c.height() / 2, 0, c.height(), h), Qt::AlignCenter);
        painter.restore();
    }

    // The bottom axis.
    if (o.showXLabels && n > 0) {
        for (int i : xLabelIndexes()) {
            TextBlock label(textOf(m_chart->xLabelAt(i)), axisStyle);
            label.paintLine(painter, xLabelRect(i), Qt::AlignCenter);
        }
    }
    if (o.xAxisLabel) {
        TextBlock title(textOf(*o.xAxisLabel), s.textStyles.regular14Tertiary());
        const qreal top = c.bottom() + (o.showXLabels ? bottomLabelsHeight : 0);
        title.paintLine(painter, QRectF(c.left(), top, c.width(), xTitleHeight), Qt::AlignCenter);
    }

    // The bars.
    const auto &sel = m_chart->selection();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < sc; ++j) {
            const QRectF r = rodRect(i, j);
            // Skips zero bars without a stub, and the flat stubs of an all-zero chart.
            if (r.height() <= 0)
                continue;
            QColor color = m_chart->isGrouped() ? m_chart->series()[j].color : m_chart->data()[i].color;
            // In a single-series chart the group alone decides. Without a selection all bars keep
            // their full colour; with one, the others are dimmed.
            const bool selected = sel && sel->first == i && (m_chart->isGrouped() ? sel->second == j : true);
            if (sel && !selected)
                color.setAlphaF(0.3);
            const bool stub = m_chart->valueAt(i, j) == 0 && o.showZeroBars;
            // Limited so that the corners fit the bar: 6 wide gives a radius of 3, 2 high gives 2.
            const qreal radius = stub ? 0 : std::min({4.0, r.width() / 2, r.height()});
            BoxPainter::paintBox(painter, r, CornerRadii::top(radius), color);
        }
    }

    // One tooltip: two side by side would overlap on a narrow chart.
    if (const auto shown = shownTooltip())
        paintTooltip(painter, shown->first, shown->second);
}

// Pressing another button clears the flag, which cancels a tap already begun.
void BarPlot::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void BarPlot::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the end of a tap counts.
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    // The bar under the release counts, not the one under the press; a release beside the bars
    // passes nullopt on to the chart.
    m_chart->tapBar(hitTest(event->position()));
}

void BarPlot::mouseMoveEvent(QMouseEvent *event)
{
    const auto hit = hitTest(event->position());
    if (hit != m_hover) {
        m_hover = hit;
        update();
    }
}

void BarPlot::leaveEvent(QEvent *event)
{
    KitWidget::leaveEvent(event);
    dropHover();
}

// Runs on every show, and the unique connection keeps repeated shows from adding duplicates; that
// works with a member function but not with a lambda. The whole parent chain is walked because
// scroll areas can be nested.
void BarPlot::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // A scroll moves the bars from under a pointer that stays put, and no pointer event says so.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(ancestor))
            for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                connect(bar, &QScrollBar::valueChanged, this, &BarPlot::dropHover, Qt::UniqueConnection);
}

void BarPlot::dropHover()
{
    if (m_hover) {
        m_hover.reset();
        update();
    }
}

} // namespace tovrik_ui

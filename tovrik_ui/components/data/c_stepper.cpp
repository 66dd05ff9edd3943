/*
 * Draws numbered circles joined by connectors, with a title under each circle, and derives their
 * looks from a single number, the current step. stateOf() compares a step with that number, and
 * the colour and title style methods build on its answer. places() picks one of two layouts,
 * spread() or compact(), whose rectangles serve both arrange() and paintEvent(). Titles are
 * measured in the style of their state, so a change of step can move parts as well as recolour
 * them. Steps count from 1 while the lists and the colour and style methods count from 0, hence
 * the repeated index + 1.
 */
#include "tovrik_ui/components/data/c_stepper.h"

#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal checkSize = 20, lineThickness = 2;
// Spread over the width: titles 48 below the circles' tops; connectors 8 from the circles, 19
// below the top.
constexpr qreal titleTop = 48, connectorMargin = 8, connectorTop = 19;
// The compact row: titles 8 under the circles; connectors 64 long over a 24-pixel margin.
constexpr qreal compactTitleGap = 8, compactConnector = 64, compactConnectorMargin = 24;
} // namespace

// Without a padding option the margins are zero. The numbers are prepared here alongside the
// titles, so m_titles and m_numbers have equal length and share an index.
CStepper::CStepper(Options o, QWidget *parent)
    : ArrangedWidget(parent), m_current(o.currentStep), m_padding(o.padding.value_or(QMargins())), m_fillWidth(o.fillWidth)
{
    for (int i = 0; i < o.steps.size(); ++i) {
        m_titles.append(ShownText(o.steps[i]));
        m_numbers.append(ShownText(QString::number(i + 1)));
    }
}

// The value is not limited to the existing steps: 0 leaves them all upcoming, and stepCount() + 1
// marks them all done.
void CStepper::setCurrentStep(int step)
{
    if (step == m_current)
        return;
    m_current = step;
    relayout(); // titles change weight
}

CStepper::StepState CStepper::stateOf(int step, int currentStep)
{
    if (step < currentStep)
        return StepState::done;
    return step == currentStep ? StepState::current : StepState::upcoming;
}

CStepper::StepState CStepper::stateOf(int step) const { return stateOf(step, m_current); }

QColor CStepper::circleColor(int index) const
{
    switch (stateOf(index + 1)) {
    case StepState::done: return scheme().green;
    case StepState::current: return scheme().primary;
    case StepState::upcoming: break;
    }
    return scheme().surfaceInput;
}

QColor CStepper::connectorColor(int index) const
{
    // Connector index leaves step index + 1, so it is green once that step is done. With step 3
    // current, connectors 0 and 1 are green and connector 2 is not.
    return index + 1 < m_current ? scheme().green : scheme().surfaceInput;
}

TextStyle CStepper::titleStyle(int index) const
{
    const ColoredTextStyles &t = scheme().textStyles;
    return stateOf(index + 1) == StepState::upcoming ? t.regular14Tertiary() : t.bold14Primary();
}

CStepper::Places CStepper::places(int width) const { return m_fillWidth ? spread(width) : compact(width); }

CStepper::Places CStepper::spread(int width) const
{
    Places p;
    const int n = stepCount();
    // Only the left edge, top and width of this area are used, which is why its height can stay 0;
    // the bottom padding is added to p.height below.
    const QRectF area = QRectF(0, 0, width, 0).adjusted(m_padding.left(), m_padding.top(), -m_padding.right(), 0);
    // The distance between the left edges of neighbouring circles, chosen so that the last circle
    // ends at the area's right edge. At width 340 without padding, four steps give (340 - 40) / 3
    // = 100, so circles start at 0, 100, 200 and 300. A single step stays at the left edge.
    const qreal pitch = n > 1 ? (area.width() - circleSize) / (n - 1) : 0;
    qreal titleHeight = 0;
    for (int i = 0; i < n; ++i) {
        const QRectF circle(area.left() + i * pitch, area.top(), circleSize, circleSize);
        p.circles.append(circle);
        const QSizeF title = m_titles[i].block(texts(), titleStyle(i)).lineSize();
        // Centred under the circle, but kept inside the widget.
        const qreal w = std::min<qreal>(title.width(), width);
        const qreal x = std::clamp<qreal>(circle.center().x() - w / 2, 0, width - w);
        p.titles.append(QRectF(x, area.top() + titleTop, w, title.height()));
        titleHeight = std::max(titleHeight, title.height());
        if (i > 0) {
            const qreal left = p.circles[i - 1].right() + connectorMargin, right = circle.left() - connectorMargin;
            // With circles 100 apart the line runs from 48 to 92 and is 44 long. When circles come
            // closer than the two margins the length becomes 0 rather than negative.
            p.connectors.append(QRectF(left, area.top() + connectorTop, std::max<qreal>(0, right - left), lineThickness));
        }
    }
    p.height = int(std::ceil(m_padding.top() + (n > 0 ? titleTop + titleHeight : 0) + m_padding.bottom()));
    return p;
}

CStepper::Places CStepper::compact(int width) const
{
    Places p;
    const int n = stepCount();
    QList<QSizeF> titles;
    qreal titleHeight = 0, total = 0;
    for (int i = 0; i < n; ++i) {
        titles.append(m_titles[i].block(texts(), titleStyle(i)).lineSize());
        titleHeight = std::max(titleHeight, titles[i].height());
        // A column is as wide as the wider of circle and title, so a short title still takes 40
        // pixels. The connector length is counted only between columns.
        total += std::max(circleSize, titles[i].width()) + (i > 0 ? compactConnector : 0);
    }
    const qreal rowHeight = n > 0 ? circleSize + compactTitleGap + titleHeight : 0;
    // If the row is wider than the widget, x starts negative and the row overhangs both sides
    // equally.
    qreal x = (width - total) / 2;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            // Centred in the row with its margin below, which lifts it to the circles' level.
            const qreal top = (rowHeight - (lineThickness + compactConnectorMargin)) / 2;
            // With titles 20 high the row is 40 + 8 + 20 = 68, so the line starts at (68 - 26) / 2
            // = 21, next to the circles' centre at 20. Taller titles move it down by half their
            // extra height.
            p.connectors.append(QRectF(x, top, compactConnector, lineThickness));
            x += compactConnector;
        }
        const qreal column = std::max(circleSize, titles[i].width());
        p.circles.append(QRectF(x + (column - circleSize) / 2, 0, circleSize, circleSize));
        p.titles.append(QRectF(x + (column - titles[i].width()) / 2, circleSize + compactTitleGap, titles[i].width(), titles[i].height()));
        x += column;
    }
    p.height = int(std::ceil(rowHeight));
    return p;
}

int CStepper::arrange(int width, bool) const { return places(width).height; }

void CStepper::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    const Places p = places(width());
    for (int i = 0; i < p.connectors.size(); ++i)
        // Rounded ends: a radius of 4 on a 2-pixel line rounds it fully.
        BoxPainter::paintBox(painter, p.connectors[i], CornerRadii::all(lineThickness / 2), connectorColor(i));
    const QColor white = s.onPrimary;
    for (int i = 0; i < p.circles.size(); ++i) {
        const QRectF circle = p.circles[i];
        painter.setPen(Qt::NoPen);
        painter.setBrush(circleColor(i));
        painter.drawEllipse(circle);
        // The circle is already filled at this point, so the check or number goes on top of it.
        switch (stateOf(i + 1)) {
        case StepState::done: IconPainter::paint(painter, circle, CIcons::check, checkSize, white); break;
        case StepState::current:
            m_numbers[i].block(texts(), AppTextStyles::bold16().copyWith(white)).paintLine(painter, circle, Qt::AlignCenter);
            break;
        case StepState::upcoming:
            m_numbers[i].block(texts(), s.textStyles.bold16Tertiary()).paintLine(painter, circle, Qt::AlignCenter);
            break;
        }
        m_titles[i].block(texts(), titleStyle(i)).paintLine(painter, p.titles[i]);
    }
}

QString CStepper::accessibleText() const
{
    QStringList steps;
    for (const ShownText &title : m_titles)
        steps << textOf(title.text());
    return steps.join(QStringLiteral(", "));
}

} // namespace tovrik_ui

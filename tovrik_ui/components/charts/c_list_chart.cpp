/*
 * Scales rows of data against their largest value and shows them as bars. CListChart finds the
 * maximum once and makes its rows through one factory, which either fills a plain column at once
 * or goes to ListChartRows when a maximum height is given. A CListChartItem measures itself in
 * arrange() and works out its bar in barRect() from the same heights, so the two must change
 * together; its animation then feeds shownFraction(), which paintEvent() reads.
 */
#include "tovrik_ui/components/charts/c_list_chart.h"

#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/charts/c_legend_item.h"
#include "tovrik_ui/components/charts/list_chart_rows.h"
#include "tovrik_ui/components/core/c_scrollable_surface.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/number_format.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal itemPadding = 4, legendGap = 4, listChartValueGap = 8, listChartRadius = 8;
constexpr int emptyHeight = 100;
} // namespace

// m_data is declared before m_value, so it is filled by the time m_value formats m_data.value; the
// parameter itself has been moved from by then.
CListChartItem::CListChartItem(CListChartData data, qreal fraction, bool showPercentage, qreal barHeight,
                               std::function<void()> onTap, QWidget *parent)
    : ArrangedWidget(parent), m_data(std::move(data)), m_fraction(fraction), m_barHeight(barHeight),
      m_value(toFormatted(m_data.value)), m_fill(fillMs, [](qreal t) { return t; }, this)
{
    CLegendItemOptions o{.color = m_data.color, .label = m_data.label, .icon = m_data.icon, .padding = {}};
    if (showPercentage)
        o.percentage = m_data.percentage;
    m_legend = new CLegendItem(std::move(o), this);
    // Taps go to the row.
    m_legend->setAttribute(Qt::WA_TransparentForMouseEvents);
    setOnTap(std::move(onTap));
    // A repaint is enough while the bar fills, since the fill changes no size.
    connect(&m_fill, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    refreshAccessibleName();
}

// Stays at 0 until the first show, then follows the animation up to the clamped target: with a
// fraction of 0.8 and an animation value of 0.5 it gives 0.4.
qreal CListChartItem::shownFraction() const
{
    const qreal target = std::clamp<qreal>(m_fraction, 0, 1);
    return m_fill.isRunning() ? target * m_fill.value() : (m_shownOnce ? target : 0);
}

void CListChartItem::showEvent(QShowEvent *event)
{
    ArrangedWidget::showEvent(event);
    // The bar grows once in the row's life; hiding and showing it again leaves it at its full
    // length.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_fill.start();
    }
}

// Answers the same height whether or not it places the legend. For example, a legend 20 high, a
// bar of 8 and a value line of 18 need 2 * 4 + 20 + 4 + 18 = 50.
int CListChartItem::arrange(int width, bool place) const
{
    const int legendHeight = m_legend->sizeHint().height();
    if (place) {
        const int w = std::min(m_legend->sizeHint().width(), std::max(0, width - 2 * int(itemPadding)));
        m_legend->setGeometry(int(itemPadding), int(itemPadding), w, legendHeight);
    }
    const qreal valueHeight = m_value.block(texts(), scheme().textStyles.bold14Primary()).lineSize().height();
    const qreal row = std::max(m_barHeight, valueHeight);
    return static_cast<int>(std::ceil(2 * itemPadding + legendHeight + legendGap + row));
}

// The full track, centred on the value's line. It ends where the value text needs room: in a row
// 300 wide with a value 40 wide, right is 300 - 4 - 40 - 8 = 248 and the track is 244 wide.
QRectF CListChartItem::barRect() const
{
    const TextBlock &value = m_value.block(texts(), scheme().textStyles.bold14Primary());
    const QSizeF v = value.lineSize();
    const qreal rowTop = itemPadding + m_legend->sizeHint().height() + legendGap;
    const qreal row = std::max(m_barHeight, v.height());
    const qreal right = width() - itemPadding - v.width() - listChartValueGap;
    return QRectF(itemPadding, rowTop + (row - m_barHeight) / 2, std::max<qreal>(0, right - itemPadding), m_barHeight);
}

QPainterPath CListChartItem::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(listChartRadius)); }

QString CListChartItem::accessibleText() const { return textOf(m_data.label) + u' ' + valueText(); }

void CListChartItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    paintInk(painter);
    const CustomColorScheme &s = scheme();
    const QRectF bar = barRect();
    const qreal r = std::min<qreal>(4, bar.height() / 2);
    BoxPainter::paintBox(painter, bar, CornerRadii::all(r), s.surfaceElevated);
    const qreal filled = bar.width() * shownFraction();
    // A short fill gets a smaller radius, so that its corners fit: a fill 3 wide is rounded by
    // 1.5.
    if (filled > 0)
        BoxPainter::paintBox(painter, QRectF(bar.left(), bar.top(), filled, bar.height()), CornerRadii::all(std::min(r, filled / 2)),
                             m_data.color);
    const TextBlock &value = m_value.block(texts(), s.textStyles.bold14Primary());
    const qreal vh = value.lineSize().height();
    value.paintLine(painter, QRectF(bar.right() + listChartValueGap, bar.center().y() - vh / 2, width() - bar.right() - listChartValueGap, vh));
}

CListChart::CListChart(QList<CListChartData> data, std::function<void(const CListChartData &)> onTap, Options options,
                       QWidget *parent)
    : KitWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (data.isEmpty()) {
        m_empty = new CChartEmptyState(emptyHeight, false, std::nullopt, this);
        column->addWidget(m_empty);
        // Leaves m_rows null and m_items empty, so items() answers an empty list.
        return;
    }
    const qint64 max = list_chart_data::maxValue(data);
    // Captures copies, because ListChartRows can call this after the constructor has returned.
    const auto make = [data, max, options, onTap](int i) {
        const CListChartData &row = data[i];
        // A maximum below 1 would mean dividing by zero or by a negative number, so the bars stay
        // empty. Otherwise a value of 30 against a maximum of 120 gives 0.25.
        const qreal fraction = max < 1 ? 0 : double(row.value) / double(max);
        return new CListChartItem(row, fraction, options.showPercentages, options.barHeight,
                                  onTap ? std::function<void()>([onTap, row] { onTap(row); }) : std::function<void()>());
    };
    if (options.maxHeight) {
        m_rows = new ListChartRows(static_cast<int>(data.size()), options.rowSpacing, make);
        m_surface = new CScrollableSurface(m_rows, *options.maxHeight, 0, CScrollDirection::vertical, this);
        column->addWidget(m_surface);
        return;
    }
    auto *rows = new QWidget(this);
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(options.rowSpacing);
    // Rows keep the order of the data; nothing here sorts them by value.
    for (int i = 0; i < data.size(); ++i) {
        CListChartItem *item = make(i);
        rowsLayout->addWidget(item);
        m_items.append(item);
    }
    column->addWidget(rows);
}

// m_items is filled only for the plain column; with a maximum height the rows belong to m_rows.
QList<CListChartItem *> CListChart::items() const { return m_rows ? m_rows->items() : m_items; }

} // namespace tovrik_ui

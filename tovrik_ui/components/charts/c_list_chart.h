#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/components/charts/c_list_chart_data.h"
#include "tovrik_ui/components/cards/arranged_widget.h"
#include "tovrik_ui/utils/shown_text.h"

#include <functional>
#include <optional>

namespace tovrik_ui {

class CChartEmptyState;
class CLegendItem;
class CScrollableSurface;
class ListChartRows;

struct CListChartOptions {
    bool showPercentages = false;
    qreal barHeight = 8;
    std::optional<int> maxHeight{}; // when given, the rows scroll inside it
    int rowSpacing = 12;
};

// One row of a list chart: its legend line (swatch or icon, label, optional percentage) over a
// bar filled to `fraction` (growing from empty over 600 ms when first shown) and the value.
class CListChartItem : public ArrangedWidget {
    Q_OBJECT
public:
    static constexpr int fillMs = 600;

    CListChartItem(CListChartData data, qreal fraction, bool showPercentage, qreal barHeight,
                   std::function<void()> onTap, QWidget *parent = nullptr);

    const CListChartData &data() const { return m_data; }
    qreal fraction() const { return m_fraction; }
    // The part of the bar filled now.
    qreal shownFraction() const;
    CLegendItem *legend() const { return m_legend; }
    QRectF barRect() const;
    QString valueText() const { return m_value.text().fixedText(); }

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QPainterPath inkShape() const override;
    QString accessibleText() const override;

private:
    CListChartData m_data;
    qreal m_fraction;
    qreal m_barHeight;
    CLegendItem *m_legend;
    ShownText m_value;
    TimedAnimation m_fill;
    bool m_shownOnce = false;
};

// A ranked list of rows, each a legend line over a bar whose length compares its value with the
// largest one, the value printed after the bar. With `maxHeight` the rows scroll inside a
// scrollable surface of that height, and only the rows in view exist. The chart computes no
// percentages: callers that show them fill them in first (computeAllPercentages).
class CListChart : public KitWidget {
    Q_OBJECT
public:
    using Options = CListChartOptions;

    CListChart(QList<CListChartData> data, std::function<void(const CListChartData &)> onTap, Options options = {},
               QWidget *parent = nullptr);

    // The rows that exist now (with a maximum height: those in view).
    QList<CListChartItem *> items() const;
    CChartEmptyState *emptyState() const { return m_empty; }
    CScrollableSurface *scrollSurface() const { return m_surface; }

private:
    QList<CListChartItem *> m_items;
    CChartEmptyState *m_empty = nullptr;
    CScrollableSurface *m_surface = nullptr;
    ListChartRows *m_rows = nullptr;
};

} // namespace tovrik_ui

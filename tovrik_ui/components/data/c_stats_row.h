#pragma once

#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

// One figure of a CStatsRow.
struct CStatItem {
    UiText label{};
    UiText value{};
    CAccentColor accentColor = CAccentColor::primary;
};

// A row of figures on a `card` surface, each taking an equal share of the width: the value in
// bold 20 in its accent over its caption, with a vertical divider (1 × 40) between neighbours.
class CStatsRow : public SurfaceCard {
    Q_OBJECT
public:
    static constexpr qreal dividerHeight = 40;

    explicit CStatsRow(const QList<CStatItem> &items, QWidget *parent = nullptr);

    // Where the dividers lie at the current width.
    QList<QRectF> dividerRects() const { return places(width()).dividers; }
    QRectF valueRect(int index) const { return places(width()).values.value(index); }

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override;

private:
    struct Item {
        ShownText label, value;
        CAccentColor accent;
    };
    struct Places {
        QList<QRectF> values, labels, dividers;
        int height = 0;
    };
    Places places(int width) const;

    QList<Item> m_items;
};

} // namespace tovrik_ui

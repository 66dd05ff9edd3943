#pragma once

#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

// A figure card: the icon and a large value on one line, the caption under them; with hideValue
// the icon stands alone above the caption. No tap action.
class CDashboardStatCard : public SurfaceCard {
    Q_OBJECT
public:
    struct Options {
        IconData icon{};
        QColor color{};
        UiText value{};
        UiText label{};
        bool hideValue = false;
    };

    explicit CDashboardStatCard(Options options, QWidget *parent = nullptr);

    void setValue(const UiText &value);
    bool showsValue() const { return !m_hideValue; }

protected:
    int arrange(int width, bool place) const override;
    int preferredWidth() const override { return 160; }
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override;

private:
    IconData m_icon;
    QColor m_color;
    ShownText m_value, m_label;
    bool m_hideValue;
};

} // namespace tovrik_ui

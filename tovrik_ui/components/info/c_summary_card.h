#pragma once

#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

class CStatusChip;

// What an import will create, in one accent: the icon, the title and the number of names in a
// chip, then the names as chips in a wrapping flow (none when there are no names).
class CSummaryCard : public SurfaceCard {
    Q_OBJECT
public:
    CSummaryCard(const UiText &title, IconData icon, CAccentColor accentColor, const QList<UiText> &items,
                 QWidget *parent = nullptr);

    CStatusChip *countChip() const { return m_countChip; }
    const QList<QWidget *> &itemChips() const { return m_itemChips; }

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Places {
        QRectF icon, title, count;
        qreal chipsTop = 0;
        int height = 0;
    };
    Places places(int width) const;

    ShownText m_title;
    IconData m_icon;
    CAccentColor m_accent;
    CStatusChip *m_countChip;
    QList<QWidget *> m_itemChips;
};

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik {

// What the detail panel shows while no item is selected: an icon tile and two centred lines
// inviting the user to click an item.
class DetailPanelEmptyState : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    explicit DetailPanelEmptyState(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Height of the column (tile, gaps, both texts) at the given text width.
    qreal columnHeight(qreal width) const;

    tovrik_ui::ShownText m_title, m_hint;
};

} // namespace tovrik

#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

namespace tovrik_ui {

// One action of an open context menu, laid out as the kit's option rows are: 16 around, the icon
// at 24 in primary text, 16, and the title in bold 16; it presses and shows its ink (radius 8).
class ContextMenuTile : public TappableWidget {
    Q_OBJECT
public:
    static constexpr int padding = 16, iconSize = 24, gap = 16;

    ContextMenuTile(const UiText &title, IconData icon, QWidget *parent = nullptr);

    QString titleText() const { return textOf(m_title.text()); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;
    QString accessibleText() const override { return titleText(); }

private:
    ShownText m_title;
    IconData m_icon;
};

} // namespace tovrik_ui

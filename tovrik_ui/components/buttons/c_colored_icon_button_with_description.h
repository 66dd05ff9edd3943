#pragma once

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

// A coloured icon button's square with a caption 12 below it; the whole column is one pressable
// tap target.
class CColoredIconButtonWithDescription : public TappableWidget {
    Q_OBJECT
public:
    // Copies type, colours and icon of `button` (which it then deletes).
    CColoredIconButtonWithDescription(CColoredIconButton *button, const UiText &caption, std::function<void()> onTap,
                                      QWidget *parent = nullptr);
    QSize sizeHint() const override;
    // The square's colour as painted now (from the shown scheme when it follows one).
    QColor background() const { return m_backgroundOf ? m_backgroundOf(scheme()) : m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool inkEnabled() const override { return false; }
    // Around the square: the caption may fill the whole width, where a ring on the edge would cut it.
    QPainterPath focusRingShape() const override;

private:
    CColoredButtonType m_type;
    QColor m_background;
    CColoredIconButton::SchemeColor m_backgroundOf;
    IconData m_icon;
    std::optional<QColor> m_iconColor;
    CColoredIconButton::SchemeColor m_iconColorOf;
    ShownText m_caption;
};

} // namespace tovrik_ui

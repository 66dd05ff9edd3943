#pragma once

#include "tovrik_ui/components/buttons/c_icon_button.h"

namespace tovrik_ui {

// A CIconButton whose icon takes the tertiary text colour of the active scheme (the suffix of a
// text input, the icon action of a label), so it follows a change of scheme.
class TertiaryIconButton : public CIconButton {
    Q_OBJECT
public:
    TertiaryIconButton(IconData icon, std::function<void()> onTap, const QMargins &padding, QWidget *parent = nullptr)
        : CIconButton(icon, std::move(onTap), CIconButtonSize::medium, padding, std::nullopt, parent), m_icon(icon),
          m_padding(padding)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconData m_icon;
    QMargins m_padding;
};

} // namespace tovrik_ui

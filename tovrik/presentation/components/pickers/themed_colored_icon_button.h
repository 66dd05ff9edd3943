#pragma once

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <functional>

namespace tovrik {

// A coloured icon button whose fill and glyph colours are read from the active scheme (and the
// owner's state) when it paints, so it follows a theme switch and a changed selection without
// being rebuilt. Presses shrink it; a tap runs the callback.
class ThemedColoredIconButton : public tovrik_ui::TappableWidget {
    Q_OBJECT
public:
    using Color = std::function<QColor(const tovrik_ui::CustomColorScheme &)>;

    ThemedColoredIconButton(tovrik_ui::CColoredButtonType type, Color fill, tovrik_ui::IconData icon, Color iconColor,
                            std::function<void()> onTap, QWidget *parent = nullptr);

    tovrik_ui::IconData icon() const { return m_icon; }
    QColor fill() const { return m_fill(scheme()); }
    QColor iconColor() const { return m_iconColor(scheme()); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool inkEnabled() const override { return false; }
    QString accessibleText() const override;

private:
    tovrik_ui::CColoredButtonType m_type;
    Color m_fill;
    tovrik_ui::IconData m_icon;
    Color m_iconColor;
};

} // namespace tovrik

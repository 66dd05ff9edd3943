#pragma once

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <functional>

namespace tovrik_ui {

// The look of a coloured icon button without its tap: a square of a colour with an icon, both
// colours read from the active scheme when painting, so they follow the scheme and the owner's
// state. Presses go through it to the tile it sits in.
class IconSquare : public KitWidget {
    Q_OBJECT
public:
    using Color = std::function<QColor(const CustomColorScheme &)>;
    // The scheme's colour of a role, e.g. `IconSquare::role(&CustomColorScheme::green)`.
    static Color role(const QColor CustomColorScheme::*role)
    {
        return [role](const CustomColorScheme &s) { return s.*role; };
    }

    IconSquare(CColoredButtonType type, Color fill, IconData icon, Color iconColor, QWidget *parent = nullptr);

    QColor fill() const { return m_fill(scheme()); }
    QColor iconColor() const { return m_iconColor(scheme()); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CColoredButtonType m_type;
    Color m_fill;
    IconData m_icon;
    Color m_iconColor;
};

// One icon at a size in a colour read from the active scheme.
class IconGlyph : public KitWidget {
    Q_OBJECT
public:
    IconGlyph(IconData icon, qreal size, IconSquare::Color color, QWidget *parent = nullptr);

    QColor color() const { return m_color(scheme()); }
    void setColor(IconSquare::Color color)
    {
        m_color = std::move(color);
        update();
    }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconData m_icon;
    qreal m_size;
    IconSquare::Color m_color;
};

} // namespace tovrik_ui

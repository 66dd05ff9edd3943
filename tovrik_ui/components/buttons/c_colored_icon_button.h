#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <functional>
#include <optional>

namespace tovrik_ui {

// The size of a coloured icon button.
enum class CColoredButtonType { big, small, large };

// An icon on a rounded square of a colour; the press effect delivers the tap (without it a tap
// still calls the callback).
class CColoredIconButton : public TappableWidget {
    Q_OBJECT
public:
    struct Metrics {
        qreal iconSize;
        qreal padding;
        qreal radius;
        qreal outerSize;
    };
    static Metrics metrics(CColoredButtonType type);

    CColoredIconButton(CColoredButtonType type, QColor background, IconData icon, std::function<void()> onTap = {},
                       std::optional<QColor> iconColor = std::nullopt, bool pressEffect = true, QWidget *parent = nullptr);

    using SchemeColor = std::function<QColor(const CustomColorScheme &)>;

    CColoredButtonType type() const { return m_type; }
    // A fill taken from the shown scheme (a role such as `accent`), so it follows a theme switch.
    void setBackgroundFromScheme(SchemeColor background);
    SchemeColor backgroundFromScheme() const { return m_backgroundOf; }
    QColor background() const { return m_backgroundOf ? m_backgroundOf(scheme()) : m_background; }
    IconData icon() const { return m_icon; }
    std::optional<QColor> givenIconColor() const { return m_iconColor; }
    // An icon colour taken from the shown scheme (a role such as `onPrimary`), in place of the given one.
    void setIconColorFromScheme(SchemeColor iconColor);
    SchemeColor iconColorFromScheme() const { return m_iconColorOf; }
    QSize sizeHint() const override;

    // Paints the button's square into `box` (also used by the captioned variant); a valid `ring`
    // draws a 1.5-pixel ring of that colour along its edge (a square that would vanish into the
    // surface under it).
    static void paintSquare(QPainter &painter, const QRectF &box, CColoredButtonType type, const QColor &background,
                            const IconData &icon, const QColor &iconColor, const QColor &ring = {});

protected:
    void paintEvent(QPaintEvent *event) override;
    bool inkEnabled() const override { return false; }

private:
    CColoredButtonType m_type;
    QColor m_background;
    SchemeColor m_backgroundOf;
    IconData m_icon;
    std::optional<QColor> m_iconColor;
    SchemeColor m_iconColorOf;
};

} // namespace tovrik_ui

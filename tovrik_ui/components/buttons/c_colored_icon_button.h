#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/tappable_widget.h"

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

    CColoredButtonType type() const { return m_type; }
    QColor background() const { return m_background; }
    IconData icon() const { return m_icon; }
    std::optional<QColor> givenIconColor() const { return m_iconColor; }
    QSize sizeHint() const override;

    // Paints the button's square into `box` (also used by the captioned variant).
    static void paintSquare(QPainter &painter, const QRectF &box, CColoredButtonType type, const QColor &background,
                            const IconData &icon, const QColor &iconColor);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool inkEnabled() const override { return false; }

private:
    CColoredButtonType m_type;
    QColor m_background;
    IconData m_icon;
    std::optional<QColor> m_iconColor;
};

} // namespace tovrik_ui

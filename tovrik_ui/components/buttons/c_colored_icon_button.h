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

    CColoredButtonType type() const { return type_; }
    QColor background() const { return background_; }
    IconData icon() const { return icon_; }
    std::optional<QColor> givenIconColor() const { return iconColor_; }
    QSize sizeHint() const override;

    // Paints the button's square into `box` (also used by the captioned variant).
    static void paintSquare(QPainter &painter, const QRectF &box, CColoredButtonType type, const QColor &background,
                            const IconData &icon, const QColor &iconColor);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool inkEnabled() const override { return false; }

private:
    CColoredButtonType type_;
    QColor background_;
    IconData icon_;
    std::optional<QColor> iconColor_;
};

} // namespace tovrik_ui

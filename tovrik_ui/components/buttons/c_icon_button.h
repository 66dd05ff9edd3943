#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QMargins>

#include <optional>

namespace tovrik_ui {

enum class CIconButtonSize { small, medium };

// A plain icon (16 small, 24 medium) inside its padding, tappable, with the press effect.
class CIconButton : public TappableWidget {
    Q_OBJECT
public:
    CIconButton(IconData icon, std::function<void()> onTap, CIconButtonSize size = CIconButtonSize::medium,
                const QMargins &padding = {}, std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    qreal iconSize() const { return m_size == CIconButtonSize::small ? 16 : 24; }
    // The icon colour: the given one, else the ambient icon colour (the scheme's primary text).
    QColor iconColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;

private:
    IconData m_icon;
    CIconButtonSize m_size;
    QMargins m_padding;
    std::optional<QColor> m_color;
};

} // namespace tovrik_ui

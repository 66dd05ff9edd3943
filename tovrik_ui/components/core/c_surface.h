#pragma once

#include "tovrik_ui/components/core/c_surface_type.h"
#include "tovrik_ui/utils/box_shadow_caster.h"

#include <QMargins>
#include "tovrik_ui/theme/kit_widget.h"

#include <optional>

class QVBoxLayout;

namespace tovrik_ui {

// The rounded panel most components sit on. Its look comes from its type and the active scheme:
// the fill (or a given fill colour), a 2-pixel border in the fill colour (black, or the given
// selected-border colour, for a `selected` surface in the light scheme), and in the light scheme
// only a soft shadow (strong for `selected`; none for `transparent` and `subtle`). The padding
// lies inside the border. Dashed: a dashed outline 2 pixels outside the panel. The shadow is
// cast outside the widget (BoxShadowCaster), so it takes no room in the layout.
class CSurface : public KitWidget {
    Q_OBJECT
public:
    static constexpr qreal borderWidth = 2;

    // The resolved look of a surface.
    struct Look {
        QColor fill;
        QColor border;
        QList<BoxShadow> shadows;
    };
    static Look resolve(const CustomColorScheme &scheme, CSurfaceType type, std::optional<QColor> fill = std::nullopt,
                        bool shadow = true, std::optional<QColor> selectedBorder = std::nullopt);

    explicit CSurface(CSurfaceType type = CSurfaceType::card, QWidget *child = nullptr, QWidget *parent = nullptr);

    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    void setType(CSurfaceType type);
    CSurfaceType type() const { return m_type; }
    void setPadding(const QMargins &padding);
    void setRadius(qreal radius);
    void setFillColor(std::optional<QColor> fill);
    void setDashed(bool dashed);
    void setShadow(bool shadow);
    void setSelectedBorderColor(std::optional<QColor> color);

    Look look() const;
    // The panel inside the widget (smaller than the widget by the dashed outline's room).
    QRectF panelRect() const;
    // The widget that draws the shadow (absent until the surface has a parent).
    QWidget *shadowLayer() const { return m_shadowCaster.layer(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateMargins();

    CSurfaceType m_type;
    QWidget *m_child = nullptr;
    QVBoxLayout *m_layout;
    QMargins m_padding;
    qreal m_radius = 12;
    std::optional<QColor> m_fill;
    bool m_dashed = false;
    bool m_shadow = true;
    std::optional<QColor> m_selectedBorder;
    BoxShadowCaster m_shadowCaster; // reads the members above
};

} // namespace tovrik_ui

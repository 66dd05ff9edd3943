/*
 * Paints a rounded panel and hosts one child inside it. The setters store a property and then
 * trigger what depends on it: update() for the painting, refresh() for the shadow, updateMargins()
 * when the space around the child changes. resolve() turns the properties and the scheme into
 * fill, border and shadows; painting and the shadow caster both get them through look(), so they
 * agree.
 */
#include "tovrik_ui/components/core/c_surface.h"

#include "tovrik_ui/theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tovrik_ui {

namespace {
// Room for the dashed outline: 2 pixels of gap and its 1-pixel stroke.
constexpr int dashedRoom = 3;
} // namespace

CSurface::Look CSurface::resolve(const CustomColorScheme &s, CSurfaceType type, std::optional<QColor> fill, bool shadow,
                                 std::optional<QColor> selectedBorder)
{
    Look look;
    look.fill = fill.value_or(CSurfaceColors::fill(s, type));
    // The border keeps its width for every type, so selecting a surface changes colours without
    // moving the child.
    look.border = look.fill;
    if (type == CSurfaceType::selected && !s.isDark())
        look.border = selectedBorder.value_or(s.borderSelected);
    const bool castsShadow = type != CSurfaceType::transparent && type != CSurfaceType::subtle;
    if (shadow && castsShadow && !s.isDark())
        look.shadows = type == CSurfaceType::selected ? CSurfaceColors::strongShadow() : CSurfaceColors::softShadow();
    return look;
}

// The caster gets a callback instead of fixed values, so each call reads the current panel, radius
// and shadows. The layout must exist before updateMargins() and setChild() run, as both use it.
CSurface::CSurface(CSurfaceType type, QWidget *child, QWidget *parent)
    : KitWidget(parent), m_type(type),
      m_shadowCaster(this, [this] { return BoxShadowCaster::Config{panelRect(), CornerRadii::all(m_radius), look().shadows}; })
{
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    updateMargins();
    setChild(child);
}

void CSurface::setChild(QWidget *child)
{
    // Without this check, setting the present child again would schedule it for deletion while it
    // stays in use.
    if (m_child == child)
        return;
    if (m_child) {
        m_layout->removeWidget(m_child);
        // The surface owns its child: a replaced one is deleted later from the event loop, so
        // callers must not go on using it.
        m_child->deleteLater();
    }
    m_child = child;
    if (m_child)
        m_layout->addWidget(m_child);
}

void CSurface::setType(CSurfaceType type)
{
    m_type = type;
    update();
    m_shadowCaster.refresh();
}

void CSurface::setPadding(const QMargins &padding)
{
    m_padding = padding;
    updateMargins();
}

void CSurface::setRadius(qreal radius)
{
    m_radius = radius;
    update();
    m_shadowCaster.refresh();
}

void CSurface::setFillColor(std::optional<QColor> fill)
{
    m_fill = fill;
    // No shadow refresh is needed, since resolve() derives the shadows from the type, the shadow
    // flag and the scheme, not from the fill.
    update();
}

void CSurface::setDashed(bool dashed)
{
    m_dashed = dashed;
    updateMargins();
}

void CSurface::setShadow(bool shadow)
{
    m_shadow = shadow;
    update();
    m_shadowCaster.refresh();
}

void CSurface::setSelectedBorderColor(std::optional<QColor> color)
{
    m_selectedBorder = color;
    update();
}

void CSurface::updateMargins()
{
    // Padding of 16 gives margins of 16 + 2 = 18, or 21 when dashed, which keeps the child inside
    // the border of the smaller panel.
    const int b = static_cast<int>(borderWidth) + (m_dashed ? dashedRoom : 0);
    m_layout->setContentsMargins(m_padding + QMargins(b, b, b, b));
    update();
    m_shadowCaster.refresh();
}

CSurface::Look CSurface::look() const { return resolve(scheme(), m_type, m_fill, m_shadow, m_selectedBorder); }

QRectF CSurface::panelRect() const
{
    const qreal room = m_dashed ? dashedRoom : 0;
    return QRectF(rect()).adjusted(room, room, -room, -room);
}

void CSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Look l = look();
    BoxPainter::paintBox(painter, panelRect(), CornerRadii::all(m_radius), l.fill, l.border, borderWidth);
    // The half-pixel inset puts the 1-pixel stroke exactly on the widget's outermost pixels; the
    // panel starts 3 pixels in, which leaves the gap of 2.
    if (m_dashed) {
        // The outline keeps its radius of 12 whatever the panel's radius.
        BoxPainter::paintDashedOutline(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12,
                                       scheme().divider, 1, 3, 3);
    }
}

} // namespace tovrik_ui

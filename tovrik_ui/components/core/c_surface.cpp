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
    look.border = look.fill;
    if (type == CSurfaceType::selected && !s.isDark())
        look.border = selectedBorder.value_or(s.borderSelected);
    const bool castsShadow = type != CSurfaceType::transparent && type != CSurfaceType::subtle;
    if (shadow && castsShadow && !s.isDark())
        look.shadows = type == CSurfaceType::selected ? CSurfaceColors::strongShadow() : CSurfaceColors::softShadow();
    return look;
}

CSurface::CSurface(CSurfaceType type, QWidget *child, QWidget *parent)
    : QWidget(parent), type_(type),
      shadowCaster_(this, [this] { return BoxShadowCaster::Config{panelRect(), CornerRadii::all(radius_), look().shadows}; })
{
    layout_ = new QVBoxLayout(this);
    layout_->setSpacing(0);
    updateMargins();
    setChild(child);
}

void CSurface::setChild(QWidget *child)
{
    if (child_ == child)
        return;
    if (child_) {
        layout_->removeWidget(child_);
        child_->deleteLater();
    }
    child_ = child;
    if (child_)
        layout_->addWidget(child_);
}

void CSurface::setType(CSurfaceType type)
{
    type_ = type;
    update();
    shadowCaster_.refresh();
}

void CSurface::setPadding(const QMargins &padding)
{
    padding_ = padding;
    updateMargins();
}

void CSurface::setRadius(qreal radius)
{
    radius_ = radius;
    update();
    shadowCaster_.refresh();
}

void CSurface::setFillColor(std::optional<QColor> fill)
{
    fill_ = fill;
    update();
}

void CSurface::setDashed(bool dashed)
{
    dashed_ = dashed;
    updateMargins();
}

void CSurface::setShadow(bool shadow)
{
    shadow_ = shadow;
    update();
    shadowCaster_.refresh();
}

void CSurface::setSelectedBorderColor(std::optional<QColor> color)
{
    selectedBorder_ = color;
    update();
}

void CSurface::updateMargins()
{
    const int b = static_cast<int>(borderWidth) + (dashed_ ? dashedRoom : 0);
    layout_->setContentsMargins(padding_ + QMargins(b, b, b, b));
    update();
    shadowCaster_.refresh();
}

CSurface::Look CSurface::look() const { return resolve(AppTheme::of(this), type_, fill_, shadow_, selectedBorder_); }

QRectF CSurface::panelRect() const
{
    const qreal room = dashed_ ? dashedRoom : 0;
    return QRectF(rect()).adjusted(room, room, -room, -room);
}

void CSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Look l = look();
    BoxPainter::paintBox(painter, panelRect(), CornerRadii::all(radius_), l.fill, l.border, borderWidth);
    if (dashed_) {
        // The outline keeps its radius of 12 whatever the panel's radius.
        BoxPainter::paintDashedOutline(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12,
                                       AppTheme::of(this).divider, 1, 3, 3);
    }
}

} // namespace tovrik_ui

/*
 * Draws a panel with an icon, a label and a caret, and switches its colours with the active flag.
 * One method resolves the panel's look from the flag and the current scheme, and both the painting
 * and the shadow ask it. The size hint and the painting lay out the same row of margins, icons and
 * gaps, so they must be changed together.
 */
#include "tovrik_ui/components/buttons/c_filter_dropdown_button.h"

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

namespace {
const QMarginsF padding(16, 12, 16, 12);
constexpr qreal iconSize = 20, filterDropdownButtonGap = 12;
} // namespace

// The shadow function reads the flag through look() whenever it is called, so it gives the shadows
// of the state at that moment.
CFilterDropdownButton::CFilterDropdownButton(IconData icon, const UiText &label, std::function<void()> onTap,
                                             bool active, QWidget *parent)
    : TappableWidget(parent), m_icon(icon), m_label(label), m_active(active),
      m_shadowCaster(this, [this] { return BoxShadowCaster::Config{QRectF(rect()), CornerRadii::all(12), look().shadows}; })
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

CSurface::Look CFilterDropdownButton::look() const
{
    const CustomColorScheme &s = scheme();
    if (!m_active)
        return CSurface::resolve(s, CSurfaceType::elevated);
    return s.isDark() ? CSurface::resolve(s, CSurfaceType::selected) : CSurface::resolve(s, CSurfaceType::card, s.primary);
}

void CFilterDropdownButton::setActive(bool active)
{
    m_active = active;
    update();
    // The shadow depends on the flag too, so it is refreshed along with the panel. The size hint
    // does not read the flag, so no new layout is requested.
    m_shadowCaster.refresh();
}

QSize CFilterDropdownButton::sizeHint() const
{
    const QSizeF text = m_label.block(texts(), AppTextStyles::regular16()).lineSize();
    // A label 80 wide and 20 high gives 16 + 20 + 12 + 80 + 12 + 20 + 16 = 176 by 12 + 20 + 12 =
    // 44, before the borders are added.
    return QSizeF(padding.left() + iconSize + filterDropdownButtonGap + text.width() + filterDropdownButtonGap + iconSize + padding.right() + 2 * CSurface::borderWidth,
                  padding.top() + std::max(iconSize, text.height()) + padding.bottom() + 2 * CSurface::borderWidth)
        .toSize();
}

void CFilterDropdownButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyMotion(painter);
    const CustomColorScheme &s = scheme();
    const CSurface::Look l = look();
    const QRectF box(rect());
    BoxPainter::paintBox(painter, box, CornerRadii::all(12), l.fill, l.border, CSurface::borderWidth);
    paintInk(painter);
    const QColor white = s.onPrimary;
    QRectF inner = box.adjusted(2, 2, -2, -2).marginsRemoved(padding);
    IconPainter::paint(painter, QRectF(inner.left(), inner.center().y() - iconSize / 2, iconSize, iconSize), m_icon,
                       iconSize, m_active ? white : s.textSecondary);
    IconPainter::paint(painter, QRectF(inner.right() - iconSize, inner.center().y() - iconSize / 2, iconSize, iconSize),
                       CIcons::caretDown, iconSize, m_active ? white : s.textTertiary);
    // Takes 20 + 12 = 32 off each side, which leaves the label the space between the icon and the
    // caret.
    inner.adjust(iconSize + filterDropdownButtonGap, 0, -(iconSize + filterDropdownButtonGap), 0);
    m_label.block(texts(), AppTextStyles::regular16().copyWith(m_active ? white : s.textPrimary)).paintLine(painter, inner);
}

QPainterPath CFilterDropdownButton::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(8)); }

} // namespace tovrik_ui

/*
 * Paints one menu action as an optional icon followed by its title, on top of the press ink.
 * sizeHint() and paintEvent() apply the same padding, icon size and gap, so a change to one must
 * be matched in the other.
 */
#include "tovrik_ui/components/context_menu/context_menu_tile.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

ContextMenuTile::ContextMenuTile(const UiText &title, IconData icon, QWidget *parent)
    : TappableWidget(parent), m_title(title), m_icon(icon)
{
    setPressEffect(true);
    setFocusPolicy(Qt::StrongFocus);
}

QSize ContextMenuTile::sizeHint() const
{
    const QSizeF text = m_title.block(texts(), AppTextStyles::bold16()).lineSize();
    // Without an icon the gap goes too. With one, a title of 100 × 20 gives 32 + 40 + 100 = 172 by
    // 32 + 24 = 56.
    const qreal leading = m_icon.isNull() ? 0 : iconSize + gap;
    return {static_cast<int>(std::ceil(2 * padding + leading + text.width())),
            static_cast<int>(std::ceil(2 * padding + std::max<qreal>(iconSize, text.height())))};
}

QPainterPath ContextMenuTile::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(8)); }

void ContextMenuTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    paintInk(painter);
    const CustomColorScheme &s = scheme();
    QRectF inner = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    if (!m_icon.isNull()) {
        IconPainter::paint(painter, QRectF(inner.left(), inner.center().y() - iconSize / 2.0, iconSize, iconSize), m_icon,
                           iconSize, s.textPrimary);
        // The title gets what is left of the row after the icon and its gap.
        inner.setLeft(inner.left() + iconSize + gap);
    }
    m_title.block(texts(), s.textStyles.bold16Primary()).paintLine(painter, inner);
}

} // namespace tovrik_ui

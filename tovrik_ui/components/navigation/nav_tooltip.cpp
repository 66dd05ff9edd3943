/*
 * Shows a label in a small box laid over the window of its target widget. The constructor makes
 * that window the parent, then positions, shows and raises the box; place() can be called again
 * when the target moves, and paintEvent draws the text on one line.
 */
#include "tovrik_ui/components/navigation/nav_tooltip.h"

#include "tovrik_ui/utils/box_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

NavTooltip::NavTooltip(const UiText &text, QWidget *target) : KitWidget(target->window()), m_text(text), m_target(target)
{
    setObjectName(QStringLiteral("navTooltip"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
    show();
    raise();
}

void NavTooltip::place()
{
    const QSizeF line = m_text.block(texts(), AppTextStyles::regular14()).lineSize();
    const QSize size(static_cast<int>(std::ceil(line.width())) + 2 * paddingH, static_cast<int>(std::ceil(line.height())) + 2 * paddingV);
    const QRect target(m_target->mapTo(window(), QPoint(0, 0)), m_target->size());
    QRect box(target.center().x() - size.width() / 2, target.top() - gap - size.height(), size.width(), size.height());
    // Kept inside the window: below the target when there is no room above it.
    const QRect inside = parentWidget()->rect();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: in a window 100 wide, a box of 140 gives max(0, -40) = 0 and starts at the left
    // edge.
    box.moveLeft(std::clamp(box.left(), inside.left(), std::max(inside.left(), inside.right() + 1 - box.width())));
    if (box.top() < inside.top())
        box.moveTop(target.bottom() + 1 + gap);
    setGeometry(box);
}

void NavTooltip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(8), s.surfaceElevated);
    m_text.block(texts(), s.textStyles.regular14Primary()).paintLine(painter, QRectF(rect()), Qt::AlignCenter);
}

} // namespace tovrik_ui

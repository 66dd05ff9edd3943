/*
 * Paints a coloured square with a caption line under it, taking over the look of an existing
 * button. The size hint, the focus ring and the painting each work out the square from the same
 * metrics, so a change to its place (centred, at the top) has to be made in all of them.
 */
#include "tovrik_ui/components/buttons/c_colored_icon_button_with_description.h"

#include "tovrik_ui/utils/box_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace tovrik_ui {

namespace {
constexpr qreal coloredIconButtonWithDescriptionGap = 12;
}

CColoredIconButtonWithDescription::CColoredIconButtonWithDescription(CColoredIconButton *button, const UiText &caption,
                                                                     std::function<void()> onTap, QWidget *parent)
    : TappableWidget(parent), m_type(button->type()), m_background(button->background()), m_backgroundOf(button->backgroundFromScheme()), m_icon(button->icon()),
      m_iconColor(button->givenIconColor()), m_iconColorOf(button->iconColorFromScheme()), m_caption(caption)
{
    // The initializer list has already read everything it needs. The pointer must not be null,
    // must come from `new`, and is dead for the caller from here on; the old button's tap callback
    // is not carried over.
    delete button;
    setOnTap(std::move(onTap));
    setPressEffect(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CColoredIconButtonWithDescription::sizeHint() const
{
    const qreal square = CColoredIconButton::metrics(m_type).outerSize;
    const QSizeF text = m_caption.block(texts(), AppTextStyles::regular16()).lineSize();
    // A square of 48 over a caption 100 wide and 20 high gives max(48, 100) = 100 by 48 + 12 + 20
    // = 80.
    return QSizeF(std::max(square, text.width()), square + coloredIconButtonWithDescriptionGap + text.height()).toSize();
}

QPainterPath CColoredIconButtonWithDescription::focusRingShape() const
{
    const CColoredIconButton::Metrics m = CColoredIconButton::metrics(m_type);
    return BoxPainter::roundedPath(QRectF((width() - m.outerSize) / 2, 0, m.outerSize, m.outerSize), CornerRadii::all(m.radius));
}

void CColoredIconButtonWithDescription::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyMotion(painter);
    const CustomColorScheme &s = scheme();
    const qreal square = CColoredIconButton::metrics(m_type).outerSize;
    CColoredIconButton::paintSquare(painter, QRectF((width() - square) / 2, 0, square, square), m_type, background(), m_icon,
                                    m_iconColorOf ? m_iconColorOf(s) : m_iconColor.value_or(s.textPrimary));
    m_caption.block(texts(), s.textStyles.regular16Primary())
        .paintLine(painter, QRectF(0, square + coloredIconButtonWithDescriptionGap, width(), height() - square - coloredIconButtonWithDescriptionGap), Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace tovrik_ui

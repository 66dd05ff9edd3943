/*
 * Shows a bordered, tappable field with either wrapped value widgets or a painted placeholder, and
 * a caret at its right. The values live in an inner box with its own wrapping layout; the dropdown
 * sizes that box on resize and answers its own height by adding the margins to what the layout
 * needs. Size hints, the box and the placeholder share one set of margins, so a change there moves
 * them together. Replacing the values announces a new size to the parent and repaints the field.
 */
#include "tovrik_ui/components/inputs/c_dropdown.h"

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/box_shadow_caster.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
// The surface's border, its padding, the caret and the gap before it.
constexpr int border = 2, padH = 24, padV = 20, caret = 24, caretGap = 16, spacing = 12;
constexpr qreal radius = 12;
// The right side also reserves the caret and its gap: 2 + 24 + 16 + 24 = 66, against 26 on the
// left and 22 above and below.
constexpr QMargins contentMargins(border + padH, border + padV, border + padH + caretGap + caret, border + padV);
} // namespace

CDropdown::CDropdown(QList<QWidget *> values, std::function<void()> onTap, CSurfaceType surfaceType,
                     const UiText &placeholder, QWidget *parent)
    : TappableWidget(parent), m_surfaceType(surfaceType), m_placeholder(placeholder)
{
    // The values' box is placed by the dropdown (a layout of the dropdown's own would answer its
    // height for a width without the caret's and the placeholder's room).
    m_box = new QWidget(this);
    m_layout = new WrapLayout(spacing, m_box);
    setOnTap(std::move(onTap));
    // Needs the layout created above, since the values are added to it.
    setValues(std::move(values));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The look is resolved inside the function, so each call uses the scheme of that moment.
    m_shadowCaster = std::make_unique<BoxShadowCaster>(this, [this] {
        return BoxShadowCaster::Config{QRectF(rect()), CornerRadii::all(radius), CSurface::resolve(scheme(), m_surfaceType).shadows};
    });
}

// Defined here because the header only declares BoxShadowCaster, and the unique_ptr needs the
// complete type to delete it.
CDropdown::~CDropdown() = default;

void CDropdown::setValues(QList<QWidget *> values)
{
    for (QWidget *old : std::as_const(m_values)) {
        // A widget that is also in the new list is kept, so callers may pass back some of the
        // current values.
        if (!values.contains(old)) {
            m_layout->removeWidget(old);
            // Deletion waits for the event loop, so a value whose own handler led to this call is
            // not destroyed while that handler runs.
            old->deleteLater();
        }
    }
    m_values = std::move(values);
    for (QWidget *value : std::as_const(m_values)) {
        // Taking a kept value out first avoids adding it twice and makes the layout's order follow
        // the new list.
        m_layout->removeWidget(value);
        m_layout->addWidget(value);
        // A child added to a parent that is already visible stays hidden until it is shown.
        value->show();
    }
    updateGeometry();
    update();
}

bool CDropdown::showsPlaceholder() const { return m_values.isEmpty() && !textOf(m_placeholder.text()).isEmpty(); }

const TextBlock &CDropdown::placeholderBlock() const { return m_placeholder.block(texts(), scheme().textStyles.regular14Tertiary()); }

qreal CDropdown::contentHeight(int width) const
{
    // At least 1, so the text and the layout are not asked for a height at a zero or negative
    // width.
    const int inner = std::max(1, width - contentMargins.left() - contentMargins.right());
    // The caret is the lower limit: an empty dropdown without placeholder is 24 + 22 + 22 = 68
    // high.
    qreal height = caret;
    if (!m_values.isEmpty())
        height = std::max<qreal>(height, m_layout->heightForWidth(inner));
    else if (showsPlaceholder())
        height = std::max(height, placeholderBlock().heightForWidth(inner));
    return height;
}

int CDropdown::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(contentHeight(width))) + contentMargins.top() + contentMargins.bottom();
}

QSize CDropdown::sizeHint() const
{
    int content = m_layout->sizeHint().width();
    if (m_values.isEmpty())
        content = showsPlaceholder() ? static_cast<int>(std::ceil(placeholderBlock().lineSize().width())) : 0;
    const int width = contentMargins.left() + contentMargins.right() + content;
    return {width, heightForWidth(width)};
}

QSize CDropdown::minimumSizeHint() const
{
    const int width = contentMargins.left() + contentMargins.right() + 24;
    return {width, sizeHint().height()}; // taller when narrower: height for width
}

QRectF CDropdown::caretRect() const
{
    // Fixed to the top padding instead of the middle, so the caret stays beside the first row when
    // the values wrap.
    return {qreal(width() - border - padH - caret), qreal(border + padV), qreal(caret), qreal(caret)};
}

QRectF CDropdown::placeholderRect() const
{
    const QRectF inner = QRectF(rect()).marginsRemoved(QMarginsF(contentMargins));
    return {inner.topLeft(), QSizeF(inner.width(), placeholderBlock().heightForWidth(std::max<qreal>(1, inner.width())))};
}

// The dropdown has no layout of its own to react to the request, so it passes the changed hint on
// to its parent's layout itself.
bool CDropdown::event(QEvent *event)
{
    // A value changed its size.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return TappableWidget::event(event);
}

void CDropdown::resizeEvent(QResizeEvent *event)
{
    TappableWidget::resizeEvent(event);
    m_box->setGeometry(rect().marginsRemoved(contentMargins));
}

QPainterPath CDropdown::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(radius)); }

void CDropdown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    const CustomColorScheme &s = scheme();
    const CSurface::Look look = CSurface::resolve(s, m_surfaceType);
    BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(radius), look.fill, look.border, border);
    // The ink goes over the fill but under the placeholder and the caret, so this order matters.
    paintInk(painter);
    if (showsPlaceholder())
        placeholderBlock().paintWrapped(painter, placeholderRect());
    IconPainter::paint(painter, caretRect(), CIcons::caretDown, caret, s.textDisabled);
}

} // namespace tovrik_ui

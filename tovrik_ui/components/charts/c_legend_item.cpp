/*
 * Lays out and paints one legend entry as a row of marker, label, bracketed numbers, caret and
 * button. geometryFor positions the parts for painting, for the public rectangles and for the
 * button, while sizeHint adds up the same widths and gaps on its own, so a change to one needs the
 * same change in the other. The options are taken in at construction, and the text blocks are
 * fetched with the current theme's styles at each use.
 */
#include "tovrik_ui/components/charts/c_legend_item.h"

#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/number_format.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal markerGap = 8, valueGap = 4, bulletSpace = 4, caretGap = 4, caretSize = 16, buttonGap = 8, radius = 8;
} // namespace

// The label is read from m_opts because `options` has already been moved from; this relies on
// m_opts being declared before m_label.
CLegendItem::CLegendItem(Options options, QWidget *parent)
    : TappableWidget(parent), m_opts(std::move(options)), m_label(m_opts.label)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setOnTap(m_opts.onTap);
    // From here on a non-null m_button stands for "selected with an action label" in the layout,
    // the height and the fill.
    if (m_opts.isSelected && !m_opts.actionLabel.isUnset())
        m_button = new CSmallOutlinedButton(m_opts.actionLabel, m_opts.onAction, false, {}, this);
    // Belongs in this body: while the base constructor runs, a virtual call does not yet reach
    // this class's accessibleText.
    refreshAccessibleName();
}

const TextBlock &CLegendItem::labelBlock() const
{
    const CustomColorScheme &s = scheme();
    return m_label.block(texts(), m_opts.isSelected ? s.textStyles.bold14Primary() : s.textStyles.regular14Primary());
}

// The value "42" alone gives "(42)"; with a percentage as well it gives "(42", and closeBlock adds
// the rest. Call it only when hasBrackets() holds, since without either number it would give "()".
// The returned block is a member that the next call rewrites.
const TextBlock &CLegendItem::openBlock() const
{
    QString text = QStringLiteral("(");
    if (m_opts.value)
        text += *m_opts.value;
    if (!hasBoth() && m_opts.percentage)
        text += toPercentageString(*m_opts.percentage);
    if (!hasBoth())
        text += u')';
    m_open.setText(text, scheme().textStyles.regular14Tertiary());
    return m_open;
}

const TextBlock &CLegendItem::closeBlock() const
{
    m_close.setText(toPercentageString(m_opts.percentage.value_or(0)) + u')', scheme().textStyles.regular14Tertiary());
    return m_close;
}

const TextBlock &CLegendItem::bulletBlock() const
{
    m_bullet.setText(QStringLiteral("•"), AppTextStyles::bold14().copyWith(scheme().textDisabled));
    return m_bullet;
}

QString CLegendItem::valueText() const
{
    if (!hasBrackets())
        return {};
    if (!hasBoth())
        return openBlock().plainText();
    // The spaces around the bullet stand for the gaps that painting leaves there.
    return openBlock().plainText() + QStringLiteral(" • ") + closeBlock().plainText();
}

// The tallest part sets the height, without the padding; the other parts are centred on it.
qreal CLegendItem::rowHeight() const
{
    qreal h = std::max(markerSize(), labelBlock().lineSize().height());
    if (m_opts.isExpandable)
        h = std::max(h, caretSize);
    if (m_button)
        h = std::max<qreal>(h, m_button->sizeHint().height());
    return h;
}

// Only the label gives way when space is short. With the default padding and a swatch it starts at
// 12 + 12 + 8 = 32. At width 120, with a bracket text 30 wide, the tail is 34, which leaves 120 -
// 12 - 34 - 32 = 42 for a label that wants 60. The bracket text then runs from 78 to 108, right up
// to the padding.
CLegendItem::Geometry CLegendItem::geometryFor(int width) const
{
    Geometry g;
    const QMargins &p = m_opts.padding;
    const qreal h = rowHeight();
    const qreal top = p.top();
    const qreal mid = top + h / 2;
    qreal x = p.left();
    const qreal m = markerSize();
    g.marker = QRectF(x, mid - m / 2, m, m);
    x += m + markerGap;
    // What follows the label, at its natural width.
    qreal tail = 0;
    if (hasBrackets()) {
        tail += valueGap + openBlock().lineSize().width();
        if (hasBoth())
            tail += 2 * bulletSpace + bulletBlock().lineSize().width() + closeBlock().lineSize().width();
    }
    if (m_opts.isExpandable)
        tail += caretGap + caretSize;
    if (m_button)
        tail += buttonGap + m_button->sizeHint().width();
    // Below the width the other parts need, the label shrinks to 0 and the tail runs on past the
    // right padding.
    const qreal labelWidth = std::max<qreal>(0, std::min(labelBlock().lineSize().width(), width - p.right() - tail - x));
    g.label = QRectF(x, top, labelWidth, h);
    x += labelWidth;
    if (hasBrackets()) {
        x += valueGap;
        const qreal w = openBlock().lineSize().width();
        g.valueOpen = QRectF(x, top, w, h);
        x += w;
        if (hasBoth()) {
            const qreal bw = bulletBlock().lineSize().width();
            g.bullet = QRectF(x + bulletSpace, top, bw, h);
            x += 2 * bulletSpace + bw;
            const qreal cw = closeBlock().lineSize().width();
            g.valueClose = QRectF(x, top, cw, h);
            x += cw;
        }
    }
    if (m_opts.isExpandable) {
        x += caretGap;
        g.caret = QRectF(x, mid - caretSize / 2, caretSize, caretSize);
        x += caretSize;
    }
    if (m_button) {
        x += buttonGap;
        const QSize b = m_button->sizeHint();
        g.button = QRectF(x, mid - b.height() / 2.0, b.width(), b.height());
    }
    return g;
}

// Rounded up, because a fraction lost here would make geometryFor shorten the label.
QSize CLegendItem::sizeHint() const
{
    const QMargins &p = m_opts.padding;
    qreal w = p.left() + markerSize() + markerGap + labelBlock().lineSize().width();
    if (hasBrackets()) {
        w += valueGap + openBlock().lineSize().width();
        if (hasBoth())
            w += 2 * bulletSpace + bulletBlock().lineSize().width() + closeBlock().lineSize().width();
    }
    if (m_opts.isExpandable)
        w += caretGap + caretSize;
    if (m_button)
        w += buttonGap + m_button->sizeHint().width();
    w += p.right();
    return {static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(p.top() + rowHeight() + p.bottom()))};
}

// The width of 0 lets a layout squeeze the entry, at the label's cost; the height is not given up.
QSize CLegendItem::minimumSizeHint() const { return {0, sizeHint().height()}; }

QColor CLegendItem::boxColor() const
{
    if (!m_button)
        return Qt::transparent;
    return scheme().isDark() ? scheme().surfaceElevated : scheme().surfaceSubtle;
}

QString CLegendItem::accessibleText() const
{
    const QString value = valueText();
    return value.isEmpty() ? textOf(m_label.text()) : textOf(m_label.text()) + u' ' + value;
}

// The button is a child widget and has to be moved when the width changes, whereas the painted
// parts get their places anew at each paint.
void CLegendItem::resizeEvent(QResizeEvent *event)
{
    TappableWidget::resizeEvent(event);
    if (m_button)
        m_button->setGeometry(geometryFor(width()).button.toRect());
}

QPainterPath CLegendItem::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(radius)); }

void CLegendItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    const CustomColorScheme &s = scheme();
    // The fill goes down before the ink, which it would otherwise cover.
    if (m_button)
        BoxPainter::paintBox(painter, rect(), CornerRadii::all(radius), boxColor());
    paintInk(painter);
    const Geometry g = geometryFor(width());
    if (!m_opts.icon.isNull()) {
        // A selected item without a selectedIcon keeps its normal icon. Any icon takes the place
        // of the swatch, so the border that marks selection appears only on items without one.
        const IconData icon = m_opts.isSelected && !m_opts.selectedIcon.isNull() ? m_opts.selectedIcon : m_opts.icon;
        IconPainter::paint(painter, g.marker, icon, 16, m_opts.color);
    } else if (m_opts.isSelected) {
        BoxPainter::paintBox(painter, g.marker, CornerRadii::all(4), m_opts.color, s.textPrimary, 2);
    } else {
        BoxPainter::paintBox(painter, g.marker, CornerRadii::all(4), m_opts.color);
    }
    labelBlock().paintLine(painter, g.label);
    if (hasBrackets()) {
        openBlock().paintLine(painter, g.valueOpen);
        if (hasBoth()) {
            bulletBlock().paintLine(painter, g.bullet);
            closeBlock().paintLine(painter, g.valueClose);
        }
    }
    if (m_opts.isExpandable)
        IconPainter::paint(painter, g.caret, m_opts.isExpanded ? CIcons::caretUp : CIcons::caretDown, caretSize, s.textTertiary);
}

} // namespace tovrik_ui

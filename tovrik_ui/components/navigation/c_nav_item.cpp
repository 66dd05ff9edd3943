/*
 * Draws a sidebar entry in two forms, a big icon square when collapsed and a small square with a
 * label when expanded, and cross-fades between them. The setters flip their flag first and then
 * run an animation, so painting and sizing read the flag as the end state and the progress as the
 * way there. The height depends on the width, because the label may wrap, so changes that can
 * affect wrapping call updateGeometry. The lowest spaceBelow pixels belong to the item's height
 * but stay outside its painted shape.
 */
#include "tovrik_ui/components/navigation/c_nav_item.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/navigation/nav_tooltip.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/color_lerp.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr int collapsedPadding = 8, expandedPadding = 12, labelGap = 12;
// Below this label width the item is in the middle of its sidebar's width change (or too narrow
// to read a wrapped label): the label stays on one line.
constexpr qreal minWrapWidth = 120;
constexpr int maxLabelLines = 2;
} // namespace

CNavItem::CNavItem(const Config &config, QWidget *parent)
    : TappableWidget(parent), m_label(config.label), m_icon(config.icon), m_accent(config.accentColor),
      m_selected(config.selected), m_collapsed(config.collapsed), m_background(backgroundMs, curves::linear),
      m_crossFade(crossFadeMs, curves::linear)
{
    setOnTap(config.onTap);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&m_background, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // The cross-fade changes the height as well as the look, so each step tells the layout too;
    // the background fade needs only a repaint.
    connect(&m_crossFade, &TimedAnimation::valueChanged, this, [this] {
        updateGeometry();
        update();
    });
    // Both animations begin at their end, so a new item shows its configured state at once.
    m_background.finish();
    m_crossFade.finish();
}

// Defined here, where the tooltip's class is complete (the header only names it).
NavTooltip *CNavItem::tooltip() const { return m_tooltip; }

// Takes down a tooltip that is still showing when the item goes away.
CNavItem::~CNavItem() { hideTooltip(); }

QColor CNavItem::accentFill(CAccentColor accent, const CustomColorScheme &scheme) { return scheme.accentColor(accent); }

// The one-line height of either form. expandedHeightFor covers the wrapped label and falls back to
// this.
int CNavItem::heightFor(bool collapsed)
{
    const int content = collapsed ? static_cast<int>(CColoredIconButton::metrics(CColoredButtonType::big).outerSize)
                                  : static_cast<int>(CColoredIconButton::metrics(CColoredButtonType::small).outerSize);
    const int padding = collapsed ? collapsedPadding : expandedPadding;
    return content + 2 * padding + spaceBelow;
}

void CNavItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_background.start();
    // The bold label may wrap where the regular one did not.
    updateGeometry();
    update();
}

void CNavItem::setCollapsed(bool collapsed, bool animate)
{
    if (collapsed == m_collapsed)
        return;
    // Set before the animation runs or finishes, because sizeHint and paintEvent take m_collapsed
    // as the form being moved to.
    m_collapsed = collapsed;
    if (!collapsed)
        hideTooltip();
    // The height follows the cross-fade.
    if (animate)
        m_crossFade.start();
    else
        m_crossFade.finish();
    updateGeometry();
    update();
}

QColor CNavItem::backgroundColor() const
{
    const QColor selectedBackground = scheme().primaryTint10();
    // The same tint at alpha 0, so the fade changes only the opacity and passes through no other
    // colour.
    const QColor off = CustomColorScheme::withAlpha(selectedBackground, 0);
    const qreal v = m_background.progress();
    // The progress runs from 0 to 1 in both directions, so the ends are swapped when deselecting:
    // at 0.25 an item losing its selection still shows three quarters of the tint.
    return m_selected ? lerpColor(off, selectedBackground, v) : lerpColor(selectedBackground, off, v);
}

QSize CNavItem::sizeHint() const
{
    const qreal t = m_crossFade.progress();
    // Expanded, the height is the one at the width the layout gave the item.
    const int expanded = expandedHeightFor(width()), collapsed = heightFor(true);
    const int from = m_collapsed ? expanded : collapsed, to = m_collapsed ? collapsed : expanded;
    // Blends the two heights while the forms cross-fade: collapsing from 60 to 80 gives 65 at
    // progress 0.25.
    const int h = t >= 1 ? to : qRound(from + (to - from) * t);
    // The preferred width equals the collapsed height without the space below, which makes the
    // collapsed shape square at that width.
    const int w = heightFor(true) - spaceBelow;
    return {w, h};
}

// The width may shrink to 0, but the height may not go below the current hint.
QSize CNavItem::minimumSizeHint() const { return {0, sizeHint().height()}; }

const TextBlock &CNavItem::labelBlock() const
{
    // The face depends on the selection, so the line count and the height measured from this block
    // can change with it.
    const CustomColorScheme &s = scheme();
    return m_label.block(texts(), m_selected ? s.textStyles.bold14Primary() : s.textStyles.regular14Secondary());
}

bool CNavItem::labelWraps(qreal labelWidth) const
{
    if (labelWidth < minWrapWidth)
        return false;
    const int lines = labelBlock().lineCount(labelWidth);
    // A label that needs three or more lines counts as not wrapping and goes back to a single
    // line, so the item never grows beyond two.
    return lines > 1 && lines <= maxLabelLines;
}

int CNavItem::expandedHeightFor(int width) const
{
    const qreal size = CColoredIconButton::metrics(CColoredButtonType::small).outerSize;
    // Must match the label rectangle in paintContent, or the height would be measured for another
    // width than the one painted. With a square of 32, an item 240 wide leaves 240 - 24 - 32 - 12
    // = 172.
    const qreal labelWidth = width - 2 * expandedPadding - size - labelGap;
    if (!labelWraps(labelWidth))
        return heightFor(false);
    const qreal content = std::max(size, labelBlock().heightForWidth(labelWidth));
    return static_cast<int>(std::ceil(content)) + 2 * expandedPadding + spaceBelow;
}

void CNavItem::resizeEvent(QResizeEvent *event)
{
    // The layout is told only when the old and new widths give different heights, so an ordinary
    // resize does not set off another layout pass.
    TappableWidget::resizeEvent(event);
    // The hint follows the width: a label that starts or stops wrapping changes the height.
    if (expandedHeightFor(event->oldSize().width()) != expandedHeightFor(width()))
        updateGeometry();
}

QPainterPath CNavItem::inkShape() const
{
    // The same rounded box that paintEvent fills, so the ink ends where the background does and
    // leaves the space below free.
    return BoxPainter::roundedPath(QRectF(0, 0, width(), height() - spaceBelow), CornerRadii::all(radius));
}

void CNavItem::paintContent(QPainter &painter, bool collapsed, qreal opacity) const
{
    if (opacity <= 0)
        return;
    const CustomColorScheme &s = scheme();
    const QRectF item(0, 0, width(), height() - spaceBelow);
    painter.save();
    // Multiplied into the opacity the painter already has, so the cross-fade adds to it instead of
    // replacing it.
    painter.setOpacity(painter.opacity() * opacity);
    const QColor fill = accentFill(m_accent, s);
    if (collapsed) {
        const qreal size = CColoredIconButton::metrics(CColoredButtonType::big).outerSize;
        const QRectF square(item.center().x() - size / 2, item.center().y() - size / 2, size, size);
        CColoredIconButton::paintSquare(painter, square, CColoredButtonType::big, fill, m_icon, s.textPrimary);
    } else {
        const qreal size = CColoredIconButton::metrics(CColoredButtonType::small).outerSize;
        const QRectF inner = item.adjusted(expandedPadding, 0, -expandedPadding, 0);
        const QRectF square(inner.left(), item.center().y() - size / 2, size, size);
        CColoredIconButton::paintSquare(painter, square, CColoredButtonType::small, fill, m_icon, s.textPrimary);
        const QRectF label = inner.adjusted(size + labelGap, 0, 0, 0);
        const TextBlock &block = labelBlock();
        // Asks the same question as expandedHeightFor, so two lines are painted only where the
        // height made room for them.
        if (labelWraps(label.width())) {
            const qreal h = block.heightForWidth(label.width());
            block.paintWrapped(painter, QRectF(label.left(), item.center().y() - h / 2, label.width(), h));
        } else {
            block.paintLine(painter, label);
        }
    }
    painter.restore();
}

void CNavItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    BoxPainter::paintBox(painter, QRectF(0, 0, width(), height() - spaceBelow), CornerRadii::all(radius), backgroundColor());
    paintInk(painter);
    const qreal t = m_crossFade.progress();
    // The outgoing form is drawn first and the incoming one over it. At rest the progress is 1, so
    // this call has opacity 0 and returns at once.
    paintContent(painter, !m_collapsed, 1 - t);
    paintContent(painter, m_collapsed, t);
}

void CNavItem::languageChanged()
{
    TappableWidget::languageChanged();
    // The label in the new language may wrap differently, which changes the height.
    updateGeometry();
}

void CNavItem::enterEvent(QEnterEvent *event)
{
    TappableWidget::enterEvent(event);
    // Only a collapsed item needs it, since the label is not drawn then. The check keeps a second
    // enter from making another one.
    if (m_collapsed && !m_tooltip)
        m_tooltip = new NavTooltip(m_label.text(), this);
}

void CNavItem::leaveEvent(QEvent *event)
{
    TappableWidget::leaveEvent(event);
    hideTooltip();
}

void CNavItem::hideEvent(QHideEvent *event)
{
    TappableWidget::hideEvent(event);
    hideTooltip();
}

void CNavItem::hideTooltip()
{
    if (m_tooltip) {
        // Hidden at once but deleted later from the event loop. Clearing the pointer lets the next
        // enter make a new tooltip and makes a repeated call harmless.
        m_tooltip->hide();
        m_tooltip->deleteLater();
        m_tooltip = nullptr;
    }
}

} // namespace tovrik_ui

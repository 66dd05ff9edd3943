/*
 * Measures and paints an icon followed by text, either wrapped or on one line. The style's wrap
 * flag has to act the same way in the size policy, in textHeight() and in painting, or the row
 * would reserve a height that its text does not fill.
 */
#include "tovrik_ui/components/text/icon_text_row.h"

#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

IconTextRow::IconTextRow(IconData icon, const UiText &text, IconTextRowStyle style, QWidget *parent)
    : KitWidget(parent), m_icon(icon), m_text(text), m_style(std::move(style))
{
    // Maximum stops a one-line row from growing past its content, while a wrapping row may take
    // more width and reports its height for it.
    QSizePolicy policy(m_style.wrap ? QSizePolicy::Preferred : QSizePolicy::Maximum, QSizePolicy::Preferred);
    policy.setHeightForWidth(m_style.wrap);
    setSizePolicy(policy);
}

void IconTextRow::setText(const UiText &text)
{
    m_text.setText(text);
    // A new text can change the hints, so the layout is told first; the repaint is still needed
    // when the size stays the same.
    updateGeometry();
    update();
}

qreal IconTextRow::textHeight(qreal width) const
{
    const TextBlock &block = textBlock();
    return m_style.wrap ? block.heightForWidth(std::max<qreal>(1, width)) : block.lineSize().height();
}

int IconTextRow::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(std::max(m_style.iconSize, textHeight(width - textLeft()))));
}

QSize IconTextRow::sizeHint() const
{
    const QSizeF line = textBlock().lineSize();
    const int width = static_cast<int>(std::ceil(textLeft() + line.width()));
    return {width, static_cast<int>(std::ceil(std::max(m_style.iconSize, line.height())))};
}

// With the default indent, icon and gap, a long text gives 0 + 20 + 8 + 24 = 52; a text narrower
// than 24 keeps its own width.
QSize IconTextRow::minimumSizeHint() const
{
    // The text gives way down to a few letters; wrapped, it grows downwards instead.
    const int width = static_cast<int>(std::ceil(textLeft() + std::min<qreal>(textBlock().lineSize().width(), 24)));
    return {width, sizeHint().height()}; // wrapped, taller when narrower: height for width
}

QRectF IconTextRow::textRect() const
{
    const qreal w = std::max<qreal>(0, width() - textLeft());
    const qreal h = textHeight(w);
    // In a row 50 high, a text of 34 starts at 8 when centred and at 0 when aligned to the top.
    const qreal top = m_style.alignTop ? 0 : (height() - h) / 2;
    return {textLeft(), top, w, h};
}

QRectF IconTextRow::iconRect() const
{
    const qreal s = m_style.iconSize;
    return {m_style.indent, m_style.alignTop ? 0 : (height() - s) / 2, s, s};
}

void IconTextRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    IconPainter::paint(painter, iconRect(), m_icon, m_style.iconSize, m_style.iconColor(s));
    const QRectF box = textRect();
    if (m_style.wrap)
        textBlock().paintWrapped(painter, box);
    else
        textBlock().paintLine(painter, box);
}

} // namespace tovrik_ui

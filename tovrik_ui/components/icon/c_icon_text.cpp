/*
 * Sets a glyph and one line of text side by side. sizeHint() and paintEvent() each refill the
 * shared text block before using it, and both count the text from icon size plus gap, so the hint
 * fits what is painted.
 */
#include "tovrik_ui/components/icon/c_icon_text.h"

#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

CIconText::CIconText(IconData icon, const UiText &text, qreal iconSize, const UiText &placeholder,
                     std::optional<QColor> iconColor, std::optional<QColor> textColor, std::optional<qreal> gap,
                     QWidget *parent)
    : KitWidget(parent), m_icon(icon), m_text(text), m_iconSize(iconSize), m_placeholder(placeholder), m_iconColor(iconColor),
      m_textColor(textColor), m_gap(gap.value_or(6))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QColor CIconText::iconColor() const { return m_iconColor.value_or(scheme().textTertiary); }
QColor CIconText::textColor() const { return m_textColor.value_or(scheme().textPrimary); }

QSize CIconText::sizeHint() const
{
    // No colour is set, as it does not affect the measured size.
    m_block.setText(shownText(), AppTextStyles::regular14());
    const QSizeF text = m_block.lineSize();
    // toSize() rounds to the nearest pixel: 16 + 6 + 40.4 gives a width of 62.
    return QSizeF(m_iconSize + m_gap + text.width(), std::max(m_iconSize, text.height())).toSize();
}

void CIconText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The glyph is centred in the height: one of 16 in a widget 20 high starts at 2.
    IconPainter::paint(painter, QRectF(0, (height() - m_iconSize) / 2, m_iconSize, m_iconSize), m_icon, m_iconSize, iconColor());
    m_block.setText(shownText(), AppTextStyles::regular14().copyWith(textColor()));
    m_block.paintLine(painter, QRectF(m_iconSize + m_gap, 0, width() - m_iconSize - m_gap, height()));
}

} // namespace tovrik_ui

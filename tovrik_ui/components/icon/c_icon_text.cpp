#include "tovrik_ui/components/icon/c_icon_text.h"

#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_painter.h"

#include <QPainter>

namespace tovrik_ui {

CIconText::CIconText(IconData icon, const QString &text, qreal iconSize, const QString &placeholder,
                     std::optional<QColor> iconColor, std::optional<QColor> textColor, std::optional<qreal> gap,
                     QWidget *parent)
    : QWidget(parent), m_icon(icon), m_text(text), m_iconSize(iconSize), m_placeholder(placeholder), m_iconColor(iconColor),
      m_textColor(textColor), m_gap(gap.value_or(6))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QColor CIconText::iconColor() const { return m_iconColor.value_or(AppTheme::of(this).textTertiary); }
QColor CIconText::textColor() const { return m_textColor.value_or(AppTheme::of(this).textPrimary); }

QSize CIconText::sizeHint() const
{
    const QSizeF text = TextPainter::lineSize(shownText(), AppTextStyles::regular14());
    return QSizeF(m_iconSize + m_gap + text.width(), std::max(m_iconSize, text.height())).toSize();
}

void CIconText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    IconPainter::paint(painter, QRectF(0, (height() - m_iconSize) / 2, m_iconSize, m_iconSize), m_icon, m_iconSize, iconColor());
    TextPainter::paintLine(painter, QRectF(m_iconSize + m_gap, 0, width() - m_iconSize - m_gap, height()), shownText(),
                           AppTextStyles::regular14().copyWith(textColor()));
}

} // namespace tovrik_ui

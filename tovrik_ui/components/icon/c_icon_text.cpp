#include "tovrik_ui/components/icon/c_icon_text.h"

#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_painter.h"

#include <QPainter>

namespace tovrik_ui {

CIconText::CIconText(IconData icon, const QString &text, qreal iconSize, const QString &placeholder,
                     std::optional<QColor> iconColor, std::optional<QColor> textColor, std::optional<qreal> gap,
                     QWidget *parent)
    : QWidget(parent), icon_(icon), text_(text), iconSize_(iconSize), placeholder_(placeholder), iconColor_(iconColor),
      textColor_(textColor), gap_(gap.value_or(6))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QColor CIconText::iconColor() const { return iconColor_.value_or(AppTheme::of(this).textTertiary); }
QColor CIconText::textColor() const { return textColor_.value_or(AppTheme::of(this).textPrimary); }

QSize CIconText::sizeHint() const
{
    const QSizeF text = TextPainter::lineSize(shownText(), AppTextStyles::regular14());
    return QSizeF(iconSize_ + gap_ + text.width(), std::max(iconSize_, text.height())).toSize();
}

void CIconText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    IconPainter::paint(painter, QRectF(0, (height() - iconSize_) / 2, iconSize_, iconSize_), icon_, iconSize_, iconColor());
    TextPainter::paintLine(painter, QRectF(iconSize_ + gap_, 0, width() - iconSize_ - gap_, height()), shownText(),
                           AppTextStyles::regular14().copyWith(textColor()));
}

} // namespace tovrik_ui

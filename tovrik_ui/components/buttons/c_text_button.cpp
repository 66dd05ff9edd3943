#include "tovrik_ui/components/buttons/c_text_button.h"

#include "tovrik_ui/utils/text_painter.h"

#include <QPainter>

namespace tovrik_ui {

CTextButton::CTextButton(const QString &label, std::function<void()> onTap, const QMargins &padding, QWidget *parent)
    : TappableWidget(parent), m_label(label), m_padding(padding)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TextStyle CTextButton::style() const { return AppTextStyles::regular14().copyWith(scheme().primaryLight); }

QSize CTextButton::sizeHint() const
{
    return TextPainter::lineSize(m_label, style()).toSize().grownBy(m_padding);
}

void CTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintInk(painter);
    TextPainter::paintLine(painter, QRectF(rect().marginsRemoved(m_padding)), m_label, style());
}

} // namespace tovrik_ui

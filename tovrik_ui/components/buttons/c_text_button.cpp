#include "tovrik_ui/components/buttons/c_text_button.h"

#include "tovrik_ui/utils/text_painter.h"

#include <QPainter>

namespace tovrik_ui {

CTextButton::CTextButton(const QString &label, std::function<void()> onTap, const QMargins &padding, QWidget *parent)
    : TappableWidget(parent), label_(label), padding_(padding)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TextStyle CTextButton::style() const { return AppTextStyles::regular14().copyWith(scheme().primaryLight); }

QSize CTextButton::sizeHint() const
{
    return TextPainter::lineSize(label_, style()).toSize().grownBy(padding_);
}

void CTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintInk(painter);
    TextPainter::paintLine(painter, QRectF(rect().marginsRemoved(padding_)), label_, style());
}

} // namespace tovrik_ui

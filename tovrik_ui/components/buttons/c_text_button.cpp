/*
 * Paints a tappable text label and sizes itself to that text plus the caller's padding.
 */
#include "tovrik_ui/components/buttons/c_text_button.h"


#include <QPainter>

namespace tovrik_ui {

CTextButton::CTextButton(const UiText &label, std::function<void()> onTap, const QMargins &padding, QWidget *parent)
    : TappableWidget(parent), m_label(label), m_padding(padding)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TextStyle CTextButton::style() const { return AppTextStyles::regular14().copyWith(scheme().primaryLight); }

QSize CTextButton::sizeHint() const
{
    // The text size is rounded to whole pixels before the padding is added; paintEvent takes the
    // same padding off again to find the label's area.
    return m_label.block(texts(), style()).lineSize().toSize().grownBy(m_padding);
}

void CTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyMotion(painter);
    paintInk(painter);
    m_label.block(texts(), style()).paintLine(painter, QRectF(rect().marginsRemoved(m_padding)));
}

} // namespace tovrik_ui

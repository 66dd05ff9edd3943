#include "tovrik_ui/components/buttons/c_colored_icon_button_with_description.h"

#include "tovrik_ui/utils/text_painter.h"

#include <QPainter>

namespace tovrik_ui {

namespace {
constexpr qreal gap = 12;
}

CColoredIconButtonWithDescription::CColoredIconButtonWithDescription(CColoredIconButton *button, const QString &caption,
                                                                     std::function<void()> onTap, QWidget *parent)
    : TappableWidget(parent), type_(button->type()), background_(button->background()), icon_(button->icon()),
      iconColor_(button->givenIconColor()), caption_(caption)
{
    delete button;
    setOnTap(std::move(onTap));
    setPressEffect(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CColoredIconButtonWithDescription::sizeHint() const
{
    const qreal square = CColoredIconButton::metrics(type_).outerSize;
    const QSizeF text = TextPainter::lineSize(caption_, AppTextStyles::regular16());
    return QSizeF(std::max(square, text.width()), square + gap + text.height()).toSize();
}

void CColoredIconButtonWithDescription::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyPressScale(painter);
    const CustomColorScheme &s = scheme();
    const qreal square = CColoredIconButton::metrics(type_).outerSize;
    CColoredIconButton::paintSquare(painter, QRectF((width() - square) / 2, 0, square, square), type_, background_, icon_,
                                    iconColor_.value_or(s.textPrimary));
    TextPainter::paintLine(painter, QRectF(0, square + gap, width(), height() - square - gap), caption_,
                           s.textStyles.regular16Primary(), Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace tovrik_ui

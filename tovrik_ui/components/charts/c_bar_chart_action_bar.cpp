/*
 * Lays out and paints one row: swatch, text and an optional button at the right edge. sizeHint()
 * and paintEvent() share the same paddings and gaps, so a change to one needs the other.
 * resizeEvent() places the button, and painting then takes the text's right limit from the
 * button's position.
 */
#include "tovrik_ui/components/charts/c_bar_chart_action_bar.h"

#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/utils/box_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal padH = 12, padV = 8, swatch = 12, swatchGap = 8, buttonGap = 12;
} // namespace

CBarChartActionBar::CBarChartActionBar(const UiText &title, qint64 value, QColor color, std::optional<UiText> actionLabel,
                                       std::function<void()> onAction, QWidget *parent)
    : KitWidget(parent), m_title(title), m_value(value), m_color(color)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without a label there is no button and `onAction` is dropped.
    if (actionLabel)
        m_button = new CSmallOutlinedButton(*actionLabel, std::move(onAction), false, {}, this);
}

const TextBlock &CBarChartActionBar::textBlock() const
{
    // Set again at every read, so the text and its style follow the current language and scheme
    // without a separate update step.
    m_text.setText(textOf(m_title) + QStringLiteral(": ") + QString::number(m_value), scheme().textStyles.bold14Primary());
    return m_text;
}

QString CBarChartActionBar::text() const { return textBlock().plainText(); }

QColor CBarChartActionBar::fillColor() const { return scheme().isDark() ? scheme().surfaceElevated2 : scheme().surfaceSubtle; }

QSize CBarChartActionBar::sizeHint() const
{
    const QSizeF t = textBlock().lineSize();
    // Without a button, a text 100 wide and 17 high needs 24 + 12 + 8 + 100 = 144 by 17 + 16 = 33
    // pixels.
    qreal w = 2 * padH + swatch + swatchGap + t.width();
    qreal h = std::max(swatch, t.height());
    if (m_button) {
        w += buttonGap + m_button->sizeHint().width();
        h = std::max<qreal>(h, m_button->sizeHint().height());
    }
    return {static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h + 2 * padV))};
}

// The width may shrink to nothing, but the height must still hold the text and the button.
QSize CBarChartActionBar::minimumSizeHint() const { return {0, sizeHint().height()}; }

void CBarChartActionBar::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    if (m_button) {
        const QSize b = m_button->sizeHint();
        m_button->setGeometry(width() - padH - b.width(), (height() - b.height()) / 2, b.width(), b.height());
    }
}

void CBarChartActionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BoxPainter::paintBox(painter, rect(), CornerRadii::all(8), fillColor());
    const qreal mid = height() / 2.0;
    BoxPainter::paintBox(painter, QRectF(padH, mid - swatch / 2, swatch, swatch), CornerRadii::all(4), m_color);
    const qreal left = padH + swatch + swatchGap;
    // At width 300 an 80-pixel button sits at x = 208, so the text runs from 32 to 196. In a very
    // narrow bar the width is held at 0 instead of going negative.
    const qreal right = m_button ? m_button->x() - buttonGap : width() - padH;
    textBlock().paintLine(painter, QRectF(left, padV, std::max<qreal>(0, right - left), height() - 2 * padV));
}

} // namespace tovrik_ui

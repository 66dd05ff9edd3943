/*
 * Lays out and paints a legend entry from text that is formatted once, in the constructor.
 * sizeHint() and paintEvent() measure the same texts with the same styles and share textLeft() and
 * the constants below, so the fixed size the widget asks for matches what it draws. A gap or style
 * changed in one of the two must be changed in the other, or the text no longer fits.
 */
#include "tovrik_ui/components/charts/c_legend_item_alt.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/number_format.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal padding = 8, barWidth = 3, barHeight = 32, legendAltGap = 8, iconSize = 20, lineGap = 2;
} // namespace

CLegendItemAlt::CLegendItemAlt(QColor color, const UiText &label, qint64 value, double percentage, IconData icon,
                               bool isActive, QWidget *parent)
    : KitWidget(parent), m_color(color), m_label(label), m_value(toFormatted(value)),
      m_percentage(toPercentageString(percentage)), m_icon(icon), m_active(isActive)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString CLegendItemAlt::valueText() const { return m_value.text().fixedText(); }
QString CLegendItemAlt::percentageText() const { return m_percentage.text().fixedText(); }

// Without an icon the text starts at 8 + 3 + 8 = 19; an icon brings its own gap and moves it to 19
// + 20 + 8 = 47.
qreal CLegendItemAlt::textLeft() const { return padding + barWidth + legendAltGap + (m_icon.isNull() ? 0 : iconSize + legendAltGap); }

QSize CLegendItemAlt::sizeHint() const
{
    const auto &st = scheme().textStyles;
    const QSizeF label = m_label.block(texts(), st.regular14Primary()).lineSize();
    const QSizeF value = m_value.block(texts(), st.bold14Primary()).lineSize();
    const QSizeF pct = m_percentage.block(texts(), st.regular14Tertiary()).lineSize();
    const qreal textWidth = std::max(label.width(), value.width() + legendAltGap + pct.width());
    const qreal textHeight = label.height() + lineGap + std::max(value.height(), pct.height());
    // The bar sets a floor: short text still gives a height of at least 32 + 2 * 8 = 48.
    const qreal h = std::max({barHeight, m_icon.isNull() ? 0.0 : iconSize, textHeight});
    return {static_cast<int>(std::ceil(textLeft() + textWidth + padding)), static_cast<int>(std::ceil(h + 2 * padding))};
}

void CLegendItemAlt::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the first drawing call, so that it dims bar, icon and text alike.
    painter.setOpacity(opacity());
    const auto &st = scheme().textStyles;
    BoxPainter::paintBox(painter, QRectF(padding, padding, barWidth, barHeight), CornerRadii::all(4), m_color);
    if (!m_icon.isNull())
        IconPainter::paint(painter, QRectF(padding + barWidth + legendAltGap, padding, iconSize, iconSize), m_icon, iconSize, m_color);
    const qreal x = textLeft();
    const qreal right = width() - padding;
    const TextBlock &label = m_label.block(texts(), st.regular14Primary());
    const qreal labelHeight = label.lineSize().height();
    label.paintLine(painter, QRectF(x, padding, right - x, labelHeight));
    const TextBlock &value = m_value.block(texts(), st.bold14Primary());
    const QSizeF valueSize = value.lineSize();
    const qreal y = padding + labelHeight + lineGap;
    value.paintLine(painter, QRectF(x, y, valueSize.width(), valueSize.height()));
    const qreal px = x + valueSize.width() + legendAltGap;
    // The percentage takes what is left before the right padding; in a widget narrower than its
    // hint that could go negative without the clamp.
    m_percentage.block(texts(), st.regular14Tertiary()).paintLine(painter, QRectF(px, y, std::max<qreal>(0, right - px), valueSize.height()));
}

} // namespace tovrik_ui

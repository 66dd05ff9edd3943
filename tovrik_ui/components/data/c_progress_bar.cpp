/*
 * Paints a title, a value text and a rounded bar in one of three arrangements, chosen by form()
 * from the options. places() computes the rectangles for the current form, and arrange(),
 * paintEvent() and the rect getters share it. The animation does not hold the bar's value: it runs
 * as a factor that shownFraction() multiplies with the target, and each change of it requests a
 * repaint. A run starts at the first show, and later when setOptions() sees a different fraction.
 */
#include "tovrik_ui/components/data/c_progress_bar.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal progressBarIconSize = 16, iconGap = 8, standardGap = 8, inlineGap = 4, inlineValueGap = 8, compactValueGap = 4,
                compactGap = 4, barRadius = 4;
}

// m_title reads m_options, not the moved-from parameter. This relies on m_options being declared
// before m_title in the class, since members are initialised in that order.
CProgressBar::CProgressBar(Options options, QWidget *parent)
    : ArrangedWidget(parent), m_options(std::move(options)), m_title(m_options.title), m_fill(animationMs, curves::linear)
{
    // The factor starts out finished, so the bar stands at its full value until a run is started.
    m_fill.finish();
    connect(&m_fill, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

qreal CProgressBar::fillFraction(qreal value)
{
    // Callers divide counts that can be 0: 0/0 fills nothing rather than slipping through a clamp.
    if (std::isnan(value))
        return 0;
    // Infinity is clamped too, so 3.0 / 0 fills the whole bar; 1.7 gives 1 and -0.2 gives 0.
    return std::clamp<qreal>(value, 0, 1);
}

void CProgressBar::setOptions(Options options)
{
    // Compared before m_options is overwritten, and as clamped fractions: going from 1.2 to 1.5
    // looks the same and does not restart the fill.
    const bool newValue = fillFraction(options.value) != fillFraction(m_options.value);
    m_options = std::move(options);
    m_title.setText(m_options.title);
    // Before the first show no run is started here, as showEvent() starts it when the bar can be
    // seen.
    if (newValue && m_options.animate && m_shownOnce)
        m_fill.start();
    relayout();
}

void CProgressBar::setValue(qreal value)
{
    Options o = m_options;
    o.value = value;
    setOptions(std::move(o));
}

qreal CProgressBar::shownFraction() const
{
    const qreal target = fillFraction(m_options.value);
    return m_options.animate ? target * m_fill.value() : target;
}

void CProgressBar::showEvent(QShowEvent *event)
{
    ArrangedWidget::showEvent(event);
    // Showing the bar again after a hide does not replay the animation.
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (m_options.animate)
            m_fill.start();
    }
}

CProgressBar::Form CProgressBar::form() const
{
    if (m_options.compact)
        return Form::compact;
    return m_options.inlineValue ? Form::inlineValue : Form::standard;
}

QString CProgressBar::compactValueText() const
{
    QStringList parts{textOf(m_options.valueText)};
    if (!m_options.secondaryValueText.isUnset())
        parts << textOf(m_options.secondaryValueText);
    return QLatin1Char('(') + parts.join(QStringLiteral(" • ")) + QLatin1Char(')');
}

TextStyle CProgressBar::valueStyle() const
{
    const ColoredTextStyles &t = scheme().textStyles;
    switch (form()) {
    case Form::standard: return t.regular14Secondary();
    case Form::inlineValue: return t.bold14Primary();
    case Form::compact: break;
    }
    return t.regular14Tertiary();
}

// One mutable block serves measuring and painting and is refilled on each call, so the text and
// style always fit the current form. The returned reference sees the next refill.
const TextBlock &CProgressBar::valueBlock() const
{
    m_value.setText(form() == Form::compact ? compactValueText() : textOf(m_options.valueText), valueStyle());
    return m_value;
}

QColor CProgressBar::trackColor() const { return m_options.backgroundColor.value_or(scheme().surfaceElevated); }

CProgressBar::Places CProgressBar::places(int width) const
{
    Places p;
    const Form f = form();
    const TextBlock &title = m_title.block(texts(), scheme().textStyles.bold14Primary());
    const QSizeF titleSize = title.lineSize();
    const QSizeF value = valueBlock().lineSize();
    const bool hasIcon = !m_options.icon.isNull();
    // With an icon the title starts at 24, otherwise at the left edge.
    const qreal titleLeft = hasIcon ? progressBarIconSize + iconGap : 0;
    const qreal barHeight = std::max<qreal>(0, m_options.barHeight);
    // The first row: the icon, the title and (standard, compact) the value text.
    const bool valueInRow = f != Form::inlineValue;
    const qreal rowHeight = std::max({hasIcon ? progressBarIconSize : 0, titleSize.height(), valueInRow ? value.height() : 0});
    p.icon = QRectF(0, (rowHeight - progressBarIconSize) / 2, progressBarIconSize, progressBarIconSize);
    // The value keeps its width as long as it fits beside the icon; the title is the one that
    // gives way.
    const qreal valueWidth = std::min(value.width(), std::max<qreal>(0, width - titleLeft));
    if (f == Form::standard) {
        // At width 300 with an icon and a value 40 wide, the title gets 24 to 260 and the value
        // 260 to 300.
        p.title = QRectF(titleLeft, (rowHeight - titleSize.height()) / 2, std::max<qreal>(0, width - titleLeft - valueWidth), titleSize.height());
        p.value = QRectF(width - valueWidth, (rowHeight - value.height()) / 2, valueWidth, value.height());
        p.bar = QRectF(0, rowHeight + standardGap, width, barHeight);
    } else if (f == Form::compact) {
        // The title takes only its own width, so the value follows it directly: a title of 100
        // after an icon ends at 124 and the value starts at 128. At width 100 with a value of 40,
        // the title is cut to 32.
        const qreal titleWidth = std::min(titleSize.width(), std::max<qreal>(0, width - titleLeft - compactValueGap - valueWidth));
        p.title = QRectF(titleLeft, (rowHeight - titleSize.height()) / 2, titleWidth, titleSize.height());
        p.value = QRectF(p.title.right() + compactValueGap, (rowHeight - value.height()) / 2, valueWidth, value.height());
        p.bar = QRectF(0, rowHeight + compactGap, width, barHeight);
    } else {
        p.title = QRectF(titleLeft, (rowHeight - titleSize.height()) / 2, std::max<qreal>(0, width - titleLeft), titleSize.height());
        // The bar and the value share a second row as high as the taller of them, each centred in
        // it: a bar of 8 beside text of 20 sits 6 below the row's top.
        const qreal barRow = std::max(barHeight, value.height());
        const qreal top = rowHeight + inlineGap;
        // Capped by the full width, not by titleLeft, because the icon is not on this row.
        const qreal inlineValueWidth = std::min(value.width(), qreal(width));
        p.value = QRectF(width - inlineValueWidth, top + (barRow - value.height()) / 2, inlineValueWidth, value.height());
        p.bar = QRectF(0, top + (barRow - barHeight) / 2, std::max<qreal>(0, width - inlineValueWidth - inlineValueGap), barHeight);
        // The value can reach below the bar, so the height comes from the row and not from the
        // bar's bottom as in the other forms.
        p.height = int(std::ceil(top + barRow));
        return p;
    }
    p.height = int(std::ceil(p.bar.bottom()));
    return p;
}

int CProgressBar::arrange(int width, bool) const { return places(width).height; }

void CProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    const Places p = places(width());
    const QColor accent = s.accentColor(m_options.accentColor);
    if (!m_options.icon.isNull())
        IconPainter::paint(painter, p.icon, m_options.icon, progressBarIconSize, form() == Form::standard ? s.textTertiary : accent);
    m_title.block(texts(), s.textStyles.bold14Primary()).paintLine(painter, p.title);
    valueBlock().paintLine(painter, p.value);
    const QPainterPath track = BoxPainter::roundedPath(p.bar, CornerRadii::all(barRadius));
    painter.fillPath(track, trackColor());
    const qreal fill = shownFraction() * p.bar.width();
    if (fill > 0) {
        painter.save();
        // A fill narrower than the track's corner would stick out of the rounded end, so it is
        // clipped to the track.
        painter.setClipPath(track);
        painter.fillPath(BoxPainter::roundedPath(QRectF(p.bar.left(), p.bar.top(), fill, p.bar.height()), CornerRadii::all(barRadius)),
                         accent);
        painter.restore();
    }
}

QString CProgressBar::accessibleText() const { return textOf(m_options.title) + QLatin1Char(' ') + textOf(m_options.valueText); }

} // namespace tovrik_ui

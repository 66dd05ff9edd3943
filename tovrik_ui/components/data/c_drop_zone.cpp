/*
 * Draws a centred column of an icon tile or spinner and up to four texts inside a box, whose look
 * depends on the accent and the loading flag. setOptions() is the single entry for new state: it
 * stores the fields, then updates the tap action, the spinner's clock connection and the layout
 * from them. places() stacks the parts from top to bottom for a width, and both arrange() and
 * paintEvent() use its result. While the zone is loading and visible, clock ticks request
 * repaints, and each repaint reads the spinner's angle from the clock.
 */
#include "tovrik_ui/components/data/c_drop_zone.h"

#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal padH = 32, padV = 48, radius = 12, leadGap = 16, subtitleGap = 4, hintGap = 8, actionGap = 16;
constexpr qreal squareGlyph = 32, squarePadding = 16, spinnerStroke = 3;
// The idle outline: dashes 6 long with gaps of 4, a 2-pixel stroke, 2 pixels away from the box.
constexpr qreal dash = 6, dashGap = 4, outlineStroke = 2, outlineGap = 2, outlineRoom = outlineGap + outlineStroke;

} // namespace

// The clock is set before setOptions() runs because syncSpinner() reads it. The accent, loading
// and width flags get their first values in that call.
CDropZone::CDropZone(Options options, QWidget *parent) : ArrangedWidget(parent), m_clock(AnimationClock::current())
{
    setOptions(std::move(options));
}

// Replaces the whole state, so an option left out by the caller goes back to its default. The
// fields are stored first because the three calls at the end read them.
void CDropZone::setOptions(Options o)
{
    m_icon = o.icon;
    m_title.setText(std::move(o.title));
    m_subtitle.setText(std::move(o.subtitle));
    m_hint.setText(std::move(o.hint));
    m_action.setText(std::move(o.actionLabel));
    m_accent = o.accentColor;
    m_loading = o.isLoading;
    m_onTap = std::move(o.onTap);
    m_fillWidth = o.fillWidth;
    applyTap();
    syncSpinner();
    relayout();
}

void CDropZone::applyTap()
{
    // While loading the zone has no tap action.
    setOnTap(m_loading ? std::function<void()>() : m_onTap);
}

QColor CDropZone::boxFill() const
{
    if (isIdle())
        return Qt::transparent;
    // The loading tint is built from primary whatever the accent is, while boxBorder() keeps
    // following the accent.
    return m_loading ? CustomColorScheme::tint10(scheme().primary) : scheme().accentTint10For(m_accent);
}

QColor CDropZone::boxBorder() const { return isIdle() ? QColor(Qt::transparent) : scheme().accentColor(m_accent); }

QColor CDropZone::titleColor() const
{
    return m_accent == CAccentColor::red ? scheme().red : scheme().textPrimary;
}

QColor CDropZone::subtitleColor() const
{
    if (m_accent == CAccentColor::green)
        return scheme().green;
    return m_accent == CAccentColor::red ? scheme().red : scheme().textSecondary;
}

QColor CDropZone::actionColor() const { return m_accent == CAccentColor::red ? scheme().red : scheme().primary; }

// The width of the widest part with each text on a single line. Colours are left out of the styles
// here, as they do not affect the measurement. preferredWidth() and a box that does not fill the
// width both build on this.
qreal CDropZone::contentWidth() const
{
    const ColoredTextStyles &t = scheme().textStyles;
    qreal w = m_loading ? spinnerSize : (m_icon.isNull() ? 0 : squareGlyph + 2 * squarePadding);
    w = std::max(w, m_title.block(texts(), AppTextStyles::bold16()).lineSize().width());
    w = std::max(w, m_subtitle.block(texts(), AppTextStyles::regular14()).lineSize().width());
    if (!m_hint.text().isUnset())
        w = std::max(w, m_hint.block(texts(), t.regular14Tertiary()).lineSize().width());
    if (!m_action.text().isUnset())
        w = std::max(w, m_action.block(texts(), AppTextStyles::regular14()).lineSize().width());
    return w;
}

int CDropZone::preferredWidth() const
{
    // Adds back what places() takes away: content 200 wide gives 200 + 64 + 8 = 272 when idle and
    // 264 otherwise. Rounding up keeps a fraction of a pixel from forcing a line to wrap.
    return int(std::ceil(contentWidth() + 2 * padH + (isIdle() ? 2 * outlineRoom : 0)));
}

CDropZone::Places CDropZone::places(int width) const
{
    Places p;
    // Only the idle look reserves a margin for the dashed outline. At width 400 that leaves a box
    // of 392 with 4 on each side; with fillWidth the texts then get 392 - 64 = 328, starting at x
    // = 36.
    const qreal room = isIdle() ? outlineRoom : 0;
    const qreal available = std::max<qreal>(0, width - 2 * room);
    const qreal boxWidth = m_fillWidth ? available : std::min(available, contentWidth() + 2 * padH);
    const qreal textWidth = std::max<qreal>(0, boxWidth - 2 * padH);
    const qreal left = (width - boxWidth) / 2 + padH;
    qreal y = room + padV;
    const qreal lead = m_loading ? spinnerSize : (m_icon.isNull() ? 0 : squareGlyph + 2 * squarePadding);
    p.lead = QRectF(left + (textWidth - lead) / 2, y, lead, lead);
    y += lead + leadGap;
    // Measures a text wrapped to textWidth, places it at y and moves y below it, so the order of
    // the calls is the order on screen.
    auto line = [&](const ShownText &text, const TextStyle &style) {
        const qreal h = text.block(texts(), style).heightForWidth(textWidth);
        const QRectF r(left, y, textWidth, h);
        y += h;
        return r;
    };
    p.title = line(m_title, AppTextStyles::bold16().copyWith(titleColor()));
    y += subtitleGap;
    p.subtitle = line(m_subtitle, AppTextStyles::regular14().copyWith(subtitleColor()));
    // An unset hint or action takes neither height nor gap, and its rectangle stays null, which
    // paintEvent() tests before drawing.
    if (!m_hint.text().isUnset()) {
        y += hintGap;
        p.hint = line(m_hint, scheme().textStyles.regular14Tertiary());
    }
    if (!m_action.text().isUnset()) {
        y += actionGap;
        p.action = line(m_action, AppTextStyles::regular14().copyWith(actionColor()));
    }
    // y is a widget coordinate that started at room, so room is subtracted to get the box's
    // height.
    p.box = QRectF((width - boxWidth) / 2, room, boxWidth, y + padV - room);
    p.height = int(std::ceil(p.box.bottom() + room));
    return p;
}

int CDropZone::arrange(int width, bool) const { return places(width).height; }

QRectF CDropZone::outlineRect() const
{
    if (!isIdle())
        return {};
    // This is 3, so the stroke covers 2 to 4 pixels outside the box and its outer edge ends
    // exactly at the reserved margin.
    const qreal grow = outlineGap + outlineStroke / 2; // the stroke's middle
    const QRectF box = boxRect().adjusted(-grow, -grow, grow, grow);
    return m_fillWidth ? QRectF(outlineStroke / 2, box.top(), width() - outlineStroke, box.height()) : box;
}

QPainterPath CDropZone::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(radius)); }

// Taken from the clock's time rather than from a counter, so missed ticks do not slow the turn:
// 250 ms into a turn gives 90 degrees.
qreal CDropZone::spinnerAngle() const { return m_clock ? (m_clock->now() % spinnerTurnMs) * 360.0 / spinnerTurnMs : 0; }

// Holds a tick connection only while the spinner can be seen. Testing m_tick keeps repeated
// setOptions() calls during loading from stacking connections, and an idle or hidden zone causes
// no repaints from the clock.
void CDropZone::syncSpinner()
{
    const bool spin = m_loading && isVisible() && m_clock;
    if (spin && !m_tick)
        m_tick = connect(m_clock, &AnimationClock::tick, this, qOverload<>(&QWidget::update));
    else if (!spin && m_tick) {
        disconnect(m_tick);
        m_tick = {};
    }
}

void CDropZone::showEvent(QShowEvent *event)
{
    ArrangedWidget::showEvent(event);
    syncSpinner();
}

void CDropZone::hideEvent(QHideEvent *event)
{
    // hide() has already made isVisible() false when this event arrives, so the sync below drops
    // the connection.
    ArrangedWidget::hideEvent(event);
    syncSpinner();
}

void CDropZone::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    const CustomColorScheme &s = scheme();
    const Places p = places(width());
    if (isIdle()) {
        BoxPainter::paintDashedOutline(painter, outlineRect(), radius, s.divider, outlineStroke, dash, dashGap);
    } else {
        BoxPainter::paintBox(painter, p.box, CornerRadii::all(radius), boxFill(), boxBorder(), 2);
    }
    // Painted after the box and before the icon and texts, so the ink covers the fill but not the
    // content.
    paintInk(painter);
    if (m_loading) {
        painter.save();
        painter.setPen(QPen(scheme().primary, spinnerStroke, Qt::SolidLine, Qt::RoundCap));
        // Inset by half the stroke, so the round-capped line stays inside the 48-pixel square.
        const QRectF arc = p.lead.adjusted(spinnerStroke / 2, spinnerStroke / 2, -spinnerStroke / 2, -spinnerStroke / 2);
        // drawArc() counts in sixteenths of a degree, counter-clockwise when positive. The negated
        // start makes the spinner turn clockwise, and the span is three quarters of a circle.
        painter.drawArc(arc, qRound(-spinnerAngle() * 16), 270 * 16);
        painter.restore();
    } else if (!m_icon.isNull()) {
        BoxPainter::paintBox(painter, p.lead, CornerRadii::all(12), s.accentTint20For(m_accent));
        IconPainter::paint(painter, p.lead, m_icon, squareGlyph, s.accentColor(m_accent));
    }
    m_title.block(texts(), AppTextStyles::bold16().copyWith(titleColor())).paintWrapped(painter, p.title, Qt::AlignHCenter);
    m_subtitle.block(texts(), AppTextStyles::regular14().copyWith(subtitleColor())).paintWrapped(painter, p.subtitle, Qt::AlignHCenter);
    if (!p.hint.isNull())
        m_hint.block(texts(), s.textStyles.regular14Tertiary()).paintWrapped(painter, p.hint, Qt::AlignHCenter);
    if (!p.action.isNull())
        m_action.block(texts(), AppTextStyles::regular14().copyWith(actionColor())).paintWrapped(painter, p.action, Qt::AlignHCenter);
}

} // namespace tovrik_ui

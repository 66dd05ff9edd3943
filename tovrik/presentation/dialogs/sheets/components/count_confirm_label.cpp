/*
 * Paints a count with its localised prefix and an optional signed delta as three runs side by
 * side, and cross-fades the number when it changes. setCount() stores the new state, keeps the old
 * number for the fade, starts m_switch and asks for a new layout; paintEvent() derives opacity and
 * scale from the animation's value. Text and size follow the new count at once, so only the
 * painting lags behind. With a CButton as its direct parent, the label mirrors the button's gap
 * and tells it about changes.
 */
#include "tovrik/presentation/dialogs/sheets/components/count_confirm_label.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/buttons/c_button.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

CountConfirmLabel::CountConfirmLabel(int count, int delta, bool showDelta, QWidget *parent)
    : KitWidget(parent),
      m_prefix(localised([](const Translations &t) { return t.count() + QStringLiteral(": "); })),
      m_number(UiText(QString::number(count))),
      m_count(count),
      m_deltaValue(delta),
      m_showDelta(showDelta),
      m_switch(switchMs, &curves::easeOutCubic)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_delta.setText(UiText(deltaText()));
    connect(&m_switch, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // Jumps to the end state, so the first number is painted in full and does not fade in.
    m_switch.finish();
}

QString CountConfirmLabel::deltaText() const
{
    if (!m_showDelta || m_deltaValue == 0)
        return {};
    // The plus is added by hand because QString::number writes only a minus: 3 gives " (+3)", -2
    // gives " (-2)".
    return QStringLiteral(" (") + (m_deltaValue > 0 ? QStringLiteral("+%1").arg(m_deltaValue) : QString::number(m_deltaValue)) +
           QLatin1Char(')');
}

void CountConfirmLabel::setCount(int count, int delta)
{
    const bool countChanged = count != m_count;
    if (!countChanged && delta == m_deltaValue)
        return;
    if (countChanged) {
        // Has to come before m_number is overwritten, as the fade-out paints this text.
        m_previousNumber.setText(m_number.text());
        m_number.setText(UiText(QString::number(count)));
        m_count = count;
        m_switch.start();
    }
    m_deltaValue = delta;
    m_delta.setText(UiText(deltaText()));
    updateGeometry();
    // The button lays out its leading view only when it is resized: it is told of the new width.
    if (auto *button = qobject_cast<CButton *>(parentWidget()))
        button->leadingChanged();
    // A change of the delta alone starts no animation, so this call is what requests the repaint.
    update();
}

QString CountConfirmLabel::text() const { return textOf(m_prefix.text()) + QString::number(m_count) + deltaText(); }

TextStyle CountConfirmLabel::style() const { return scheme().textStyles.bold16OnPrimary(); }

// The button leaves a gap after its leading view; as wide an inset before the text keeps the text
// centred in the button.
qreal CountConfirmLabel::inset() const
{
    auto *button = qobject_cast<CButton *>(parentWidget());
    return button ? button->leadingGap() : 0;
}

QSizeF CountConfirmLabel::sizeOf(ShownText &text, const TextStyle &style) const
{
    return text.block(texts(), style).lineSize();
}

QSize CountConfirmLabel::sizeHint() const
{
    const TextStyle s = style();
    auto &self = const_cast<CountConfirmLabel &>(*this);
    const QSizeF prefix = sizeOf(self.m_prefix, s);
    const QSizeF number = sizeOf(m_number, s);
    const QSizeF delta = m_delta.text().isUnset() ? QSizeF() : sizeOf(m_delta, s);
    // toSize() rounds to the nearest pixel, so a width of 80.4 would become 80 and cut the text;
    // the extra pixel makes it 81.
    return QSizeF(inset() + prefix.width() + number.width() + delta.width(), std::max({prefix.height(), number.height(), delta.height()}))
        .toSize() + QSize(1, 0);
}

void CountConfirmLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TextStyle s = style();
    const qreal h = height();
    const QSizeF prefix = sizeOf(m_prefix, s);
    qreal x = inset();
    m_prefix.block(texts(), s).paintLine(painter, QRectF(x, 0, prefix.width() + 1, h));
    x += prefix.width();

    const qreal t = m_switch.value();
    const QSizeF number = sizeOf(m_number, s);
    const auto paintNumber = [&](ShownText &text, qreal opacity, qreal scale) {
        if (opacity <= 0)
            return;
        const QSizeF size = sizeOf(text, s);
        const QRectF box(x, 0, size.width() + 1, h);
        painter.save();
        painter.setOpacity(opacity);
        // Moves the origin to the box's centre and back, so the number scales about its middle and
        // not towards the corner.
        painter.translate(box.center());
        painter.scale(scale, scale);
        painter.translate(-box.center());
        text.block(texts(), s).paintLine(painter, box);
        painter.restore();
    };
    // At t = 0.25 the old number has opacity 0.75 and the new one 0.25, while the old shrinks
    // towards smallestScale and the new grows from it. Both start at the same x.
    if (m_switch.isRunning())
        paintNumber(m_previousNumber, 1 - t, 1 - (1 - smallestScale) * t);
    paintNumber(m_number, t, smallestScale + (1 - smallestScale) * t);
    x += number.width();

    if (!m_delta.text().isUnset()) {
        const TextStyle deltaStyle = s.copyWith(m_deltaValue > 0 ? scheme().green : scheme().red);
        m_delta.block(texts(), deltaStyle).paintLine(painter, QRectF(x, 0, width() - x, h));
    }
}

} // namespace tovrik

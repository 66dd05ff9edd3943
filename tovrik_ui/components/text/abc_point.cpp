/*
 * Measures and paints a letter with wrapping text beside it. Both text blocks are mutable members
 * refilled from the current scheme each time they are asked for, so measuring and painting work
 * from the same content. The letter's width decides where the text starts, and the heights, hints
 * and rectangles build on that offset.
 */
#include "tovrik_ui/components/text/abc_point.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal abcLetterGap = 8;
}

AbcPoint::AbcPoint(const UiText &letter, const UiText &text, TextSpanBuilder textSpan, QWidget *parent)
    : KitWidget(parent), m_letter(letter), m_text(text), m_span(std::move(textSpan))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const TextBlock &AbcPoint::letterBlock() const
{
    m_letterBlock.setText(textOf(m_letter), scheme().textStyles.bold16Tertiary());
    return m_letterBlock;
}

const TextBlock &AbcPoint::textBlock() const
{
    const TextStyle base = scheme().textStyles.regular14Primary();
    QList<TextSpan::Run> runs;
    // The plain text comes before the styled one; with neither, the block gets an empty list of
    // runs.
    if (!m_text.isUnset())
        runs.append({textOf(m_text), base});
    if (m_span)
        runs.append(m_span(scheme()).flatten(base, texts()));
    m_textBlock.setRuns(runs);
    return m_textBlock;
}

qreal AbcPoint::textLeft() const { return letterBlock().lineSize().width() + abcLetterGap; }

int AbcPoint::heightForWidth(int width) const
{
    // With a letter 14 wide the text starts at 22, so a width of 100 leaves 78 to wrap in. The
    // floor of 1 keeps the wrap width positive when the row is narrower than the letter.
    const qreal text = textBlock().heightForWidth(std::max<qreal>(1, width - textLeft()));
    return static_cast<int>(std::ceil(std::max(text, letterBlock().lineSize().height())));
}

QSize AbcPoint::sizeHint() const
{
    const int width = static_cast<int>(std::ceil(textLeft() + textBlock().lineSize().width()));
    return {width, heightForWidth(width)};
}

QSize AbcPoint::minimumSizeHint() const
{
    const int width = static_cast<int>(std::ceil(textLeft())) + 48;
    return {width, sizeHint().height()}; // taller when narrower: height for width
}

QRectF AbcPoint::letterRect() const
{
    const QSizeF line = letterBlock().lineSize();
    return {0, (height() - line.height()) / 2, line.width(), line.height()};
}

QRectF AbcPoint::textRect() const
{
    // Same floor as in heightForWidth, so the painted lines break where the measured ones did.
    const qreal w = std::max<qreal>(1, width() - textLeft());
    const qreal h = textBlock().heightForWidth(w);
    return {textLeft(), (height() - h) / 2, w, h};
}

void AbcPoint::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    letterBlock().paintLine(painter, letterRect());
    textBlock().paintWrapped(painter, textRect());
}

} // namespace tovrik_ui

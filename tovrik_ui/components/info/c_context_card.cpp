/*
 * Paints an icon square beside a wrapped title, with a styled body under them, on a surface card.
 * places() works out the rectangles for a width; arrange() takes only the height from it, and
 * paintEvent() calls it again for the positions, so measuring and painting share one calculation.
 */
#include "tovrik_ui/components/info/c_context_card.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal cardPadding = 4, tilePadding = 16, leadingGap = 16, bodyGap = 16;
}

CContextCard::CContextCard(IconData icon, const UiText &title, TextSpanBuilder body, QWidget *parent)
    : SurfaceCard(CSurfaceType::elevated, parent), m_icon(icon), m_title(title), m_body(std::move(body))
{
    setPressEffect(true);
}

// Rebuilds the runs from the present scheme at each call, into the one mutable block. Without a
// builder the block is emptied.
const TextBlock &CContextCard::bodyBlock() const
{
    const CustomColorScheme &s = scheme();
    m_bodyBlock.setRuns(m_body ? m_body(s).flatten(s.textStyles.regular14Primary(), texts()) : QList<TextSpan::Run>{});
    return m_bodyBlock;
}

CContextCard::Places CContextCard::places(int width) const
{
    Places p;
    const QRectF tile = contentBox(width, QMarginsF(cardPadding, cardPadding, cardPadding, cardPadding));
    // The bottom is left alone because the height is not known yet; the tile's bottom is set from
    // the body further down.
    const QRectF box = tile.adjusted(tilePadding, tilePadding, -tilePadding, 0);
    const qreal square = CColoredIconButton::metrics(CColoredButtonType::small).outerSize;
    const qreal titleLeft = box.left() + square + leadingGap;
    // Held at zero or more, so that a card too narrow for icon and gap does not wrap at a negative
    // width.
    const qreal titleWidth = std::max<qreal>(0, box.right() - titleLeft);
    const qreal titleHeight = m_title.block(texts(), scheme().textStyles.bold16Primary()).heightForWidth(titleWidth);
    // The taller of square and title sets the row, and the other is centred in it: a title 20 high
    // beside a square of 36 would start 8 down.
    const qreal rowHeight = std::max(square, titleHeight);
    p.icon = QRectF(box.left(), box.top() + (rowHeight - square) / 2, square, square);
    p.title = QRectF(titleLeft, box.top() + (rowHeight - titleHeight) / 2, titleWidth, titleHeight);
    p.body = QRectF(box.left(), box.top() + rowHeight + bodyGap, box.width(), bodyBlock().heightForWidth(box.width()));
    p.tile = QRectF(tile.left(), tile.top(), tile.width(), p.body.bottom() + tilePadding - tile.top());
    // Rounded up, so that a fractional text height is not cut off.
    p.height = int(std::ceil(p.tile.bottom() + cardPadding + CSurface::borderWidth));
    return p;
}

int CContextCard::arrange(int width, bool) const { return places(width).height; }

void CContextCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted before the press scale is applied, which would otherwise shrink the surface too.
    paintSurface(painter);
    const CustomColorScheme &s = scheme();
    const Places p = places(width());
    pressScale().apply(painter, p.tile); // the row inside the card shrinks, not the card
    CColoredIconButton::paintSquare(painter, p.icon, CColoredButtonType::small, s.primaryLight, m_icon,
                                    s.textPrimary);
    m_title.block(texts(), s.textStyles.bold16Primary()).paintWrapped(painter, p.title);
    bodyBlock().paintWrapped(painter, p.body);
}

} // namespace tovrik_ui

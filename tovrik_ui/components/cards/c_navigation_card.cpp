/*
 * Lays out a row of leading icon, text column and caret, and paints all but the icon, which is a
 * child widget. places() is the one source of the geometry: arrange() takes the height and the
 * icon's rectangle from it, and paintEvent() the rest. The subtitle is reached through subtitle(),
 * which brings the clamped text up to date with the current texts and scheme before it is measured
 * or painted.
 */
#include "tovrik_ui/components/cards/c_navigation_card.h"

#include "tovrik_ui/components/icon/c_square_icon.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal navigationCardPadding = 16, leadingGap = 16, subtitleGap = 4, caretGap = 8, navigationCardCaretSize = 20;
} // namespace

CNavigationCard::CNavigationCard(Options o, QWidget *parent)
    : SurfaceCard(CSurfaceType::card, parent), m_title(std::move(o.title)), m_subtitleText(std::move(o.subtitle)),
      m_leading(o.leading)
{
    setOnTap(std::move(o.onTap));
    if (m_leading)
        m_leading->setParent(this);
}

const ClampedText &CNavigationCard::subtitle() const
{
    // Calling this on each use is cheap: ClampedText keeps its lines while the text and the font
    // face stay the same, and takes a new colour without breaking the lines again.
    m_subtitle.setText(textOf(m_subtitleText), scheme().textStyles.regular14Secondary());
    return m_subtitle;
}

CNavigationCard::Places CNavigationCard::places(int width) const
{
    Places p;
    const QRectF box = contentBox(width, QMarginsF(navigationCardPadding, navigationCardPadding, navigationCardPadding, navigationCardPadding));
    const QSizeF leading = m_leading ? QSizeF(m_leading->sizeHint()) : QSizeF();
    const qreal left = box.left() + (m_leading ? leading.width() + leadingGap : 0);
    // In a box 300 wide with a leading icon 40 wide, the text starts 56 in and is 300 - 20 - 8 -
    // 56 = 216 wide. In a very narrow card the width stops at 0.
    const qreal textWidth = std::max<qreal>(0, box.right() - navigationCardCaretSize - caretGap - left);
    const qreal titleHeight = m_title.block(texts(), scheme().textStyles.bold16Primary()).heightForWidth(textWidth);
    const bool hasSubtitle = !m_subtitleText.isUnset();
    const qreal subtitleHeight = hasSubtitle ? subtitle().heightForWidth(textWidth) : 0;
    const qreal columnHeight = titleHeight + (hasSubtitle ? subtitleGap + subtitleHeight : 0);
    // The tallest part sets the row and the others are centred in it. A title of 20 with a
    // subtitle of 34 makes a column of 20 + 4 + 34 = 58, so an icon 40 high sits 9 down and the
    // caret 19 down.
    const qreal rowHeight = std::max({leading.height(), columnHeight, navigationCardCaretSize});
    const qreal top = box.top();
    p.leading = QRectF(QPointF(box.left(), top + (rowHeight - leading.height()) / 2), leading);
    const qreal columnTop = top + (rowHeight - columnHeight) / 2;
    p.title = QRectF(left, columnTop, textWidth, titleHeight);
    if (hasSubtitle)
        p.subtitle = QRectF(left, columnTop + titleHeight + subtitleGap, textWidth, subtitleHeight);
    p.caret = QRectF(box.right() - navigationCardCaretSize, top + (rowHeight - navigationCardCaretSize) / 2, navigationCardCaretSize, navigationCardCaretSize);
    p.height = int(std::ceil(top + rowHeight + navigationCardPadding + CSurface::borderWidth));
    return p;
}

int CNavigationCard::arrange(int width, bool place) const
{
    const Places p = places(width);
    if (place && m_leading)
        m_leading->setGeometry(p.leading.toRect());
    return p.height;
}

void CNavigationCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
    paintInk(painter);
    const CustomColorScheme &s = scheme();
    const Places p = places(width());
    m_title.block(texts(), s.textStyles.bold16Primary()).paintWrapped(painter, p.title);
    // The rectangle stays null when the subtitle is unset.
    if (!p.subtitle.isNull())
        subtitle().paint(painter, p.subtitle);
    IconPainter::paint(painter, p.caret, CIcons::caretRight, navigationCardCaretSize, s.textTertiary);
}

} // namespace tovrik_ui

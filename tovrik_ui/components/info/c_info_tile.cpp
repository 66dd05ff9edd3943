/*
 * Paints a tinted box with an icon beside a title and an optional second line. places() computes
 * the rectangles for a width; arrange() reports the height from it and paintEvent() paints into
 * the same places. hasMessage() decides whether there is a second line and messageBlock() picks
 * its content, so the two must test the same conditions.
 */
#include "tovrik_ui/components/info/c_info_tile.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal infoTilePadding = 12, infoTileIconSize = 20, infoTileIconGap = 12, messageGap = 4;
}

CInfoTile::CInfoTile(Options o, QWidget *parent)
    : ArrangedWidget(parent), m_icon(o.icon), m_title(std::move(o.title)), m_message(std::move(o.message)),
      m_messageSpan(std::move(o.messageSpan)), m_accent(o.accentColor)
{
}

// Fills the shared block afresh at each call, so that the present scheme's colours are used. With
// neither a span nor a message the runs are cleared, so no earlier content remains.
const TextBlock &CInfoTile::messageBlock() const
{
    const CustomColorScheme &s = scheme();
    if (m_messageSpan)
        m_messageBlock.setRuns(m_messageSpan(s).flatten(s.textStyles.regular14Secondary(), texts()));
    else if (!m_message.text().isUnset())
        m_messageBlock.setText(textOf(m_message.text()), s.textStyles.regular14Secondary());
    else
        m_messageBlock.setRuns({});
    return m_messageBlock;
}

CInfoTile::Places CInfoTile::places(int width) const
{
    Places p;
    const qreal left = infoTilePadding + infoTileIconSize + infoTileIconGap;
    // At width 300 the text starts at 12 + 20 + 12 = 44 and gets 300 - 12 - 44 = 244.
    const qreal textWidth = std::max<qreal>(0, width - infoTilePadding - left);
    const qreal titleHeight = m_title.block(texts(), scheme().textStyles.bold14Primary()).heightForWidth(textWidth);
    const qreal messageHeight = hasMessage() ? messageBlock().heightForWidth(textWidth) : 0;
    // The gap counts only with a second line; otherwise a lone title would sit too high beside the
    // icon.
    const qreal columnHeight = titleHeight + (hasMessage() ? messageGap + messageHeight : 0);
    const qreal rowHeight = std::max(infoTileIconSize, columnHeight);
    p.icon = QRectF(infoTilePadding, infoTilePadding + (rowHeight - infoTileIconSize) / 2, infoTileIconSize, infoTileIconSize);
    const qreal top = infoTilePadding + (rowHeight - columnHeight) / 2;
    p.title = QRectF(left, top, textWidth, titleHeight);
    if (hasMessage())
        p.message = QRectF(left, p.title.bottom() + messageGap, textWidth, messageHeight);
    // A lone title 18 high leaves the icon's 20 as the row: the title starts at 12 + 1 = 13 and
    // the tile is 44 high.
    p.height = int(std::ceil(2 * infoTilePadding + rowHeight));
    return p;
}

int CInfoTile::arrange(int width, bool) const { return places(width).height; }

void CInfoTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(12), s.accentTint20For(m_accent));
    const Places p = places(width());
    IconPainter::paint(painter, p.icon, m_icon, infoTileIconSize, s.accentColor(m_accent));
    m_title.block(texts(), s.textStyles.bold14Primary()).paintWrapped(painter, p.title);
    if (hasMessage())
        messageBlock().paintWrapped(painter, p.message);
}

} // namespace tovrik_ui

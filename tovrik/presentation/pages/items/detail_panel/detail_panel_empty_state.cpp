/*
 * Paints an icon tile and two wrapped texts as one column, centred in the widget. columnHeight()
 * adds up the same sizes and gaps that paintEvent() then walks through from top to bottom, so a
 * change to one must be made in the other or the column goes off centre.
 */
#include "tovrik/presentation/pages/items/detail_panel/detail_panel_empty_state.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik {

using namespace tovrik_ui;

namespace {
constexpr qreal margin = 32, tileSize = 64, tileRadius = 12, iconSize = 32, gapBelowTile = 16, gapBetweenTexts = 8;
} // namespace

DetailPanelEmptyState::DetailPanelEmptyState(QWidget *parent)
    : KitWidget(parent), m_title(localised(&Translations::selectItemFromList)),
      m_hint(localised(&Translations::clickOnItemToViewDetails))
{
    setObjectName(QStringLiteral("detailPanelEmptyState"));
}

QSize DetailPanelEmptyState::sizeHint() const
{
    // Measures the texts at the width left inside both margins: 300 - 2 * 32 = 236.
    return QSize(300, qCeil(columnHeight(300 - 2 * margin) + 2 * margin));
}

qreal DetailPanelEmptyState::columnHeight(qreal width) const
{
    const auto &styles = scheme().textStyles;
    // With a title 20 high and a hint 40 high this gives 64 + 16 + 20 + 8 + 40 = 148.
    return tileSize + gapBelowTile + m_title.block(texts(), styles.bold16Secondary()).heightForWidth(width) + gapBetweenTexts
           + m_hint.block(texts(), styles.regular14Tertiary()).heightForWidth(width);
}

void DetailPanelEmptyState::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    // A widget narrower than both margins gets a text width of 0, not a negative one.
    const qreal textWidth = qMax<qreal>(0, width() - 2 * margin);
    // A height of 600 and a column of 148 give (600 - 148) / 2 = 226; at a height of 180 the
    // result would be 16, so the margin of 32 wins.
    const qreal top = qMax(margin, (height() - columnHeight(textWidth)) / 2);

    const QRectF tile((width() - tileSize) / 2, top, tileSize, tileSize);
    QColor tint = s.primary;
    tint.setAlphaF(0.1f);
    BoxPainter::paintBox(painter, tile, CornerRadii::all(tileRadius), tint);
    IconPainter::paint(painter, tile, screen_icons::cursorClick, iconSize, s.primary);

    const TextBlock &title = m_title.block(texts(), s.textStyles.bold16Secondary());
    const qreal titleTop = tile.bottom() + gapBelowTile;
    const qreal titleHeight = title.heightForWidth(textWidth);
    title.paintWrapped(painter, QRectF(margin, titleTop, textWidth, titleHeight), Qt::AlignHCenter);
    const TextBlock &hint = m_hint.block(texts(), s.textStyles.regular14Tertiary());
    const qreal hintTop = titleTop + titleHeight + gapBetweenTexts;
    hint.paintWrapped(painter, QRectF(margin, hintTop, textWidth, hint.heightForWidth(textWidth)), Qt::AlignHCenter);
}

} // namespace tovrik

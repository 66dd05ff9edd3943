/*
 * Shows an icon, a one-line title and a count in the header row, with the items as wrapping chips
 * below. The constructor creates the count and item chips as child widgets; the card paints only
 * its surface, the icon and the title. Both arrange and paintEvent derive their positions from the
 * same calculation, which also gives the height.
 */
#include "tovrik_ui/components/info/c_summary_card.h"

#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/info/flow.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal summaryCardPadding = 16, summaryCardIconSize = 20, summaryCardTitleGap = 8, summaryCardChipsGap = 12, summaryCardChipSpacing = 8;
}

CSummaryCard::CSummaryCard(const UiText &title, IconData icon, CAccentColor accentColor, const QList<UiText> &items,
                           QWidget *parent)
    : SurfaceCard(CSurfaceType::card, parent), m_title(title), m_icon(icon), m_accent(accentColor)
{
    // The count is taken from the list once, here, and is 0 for an empty list; nothing in this
    // class updates it or the chips later.
    m_countChip = new CStatusChip(QString::number(items.size()), accentColor, {}, {}, false, this);
    for (const UiText &item : items)
        m_itemChips.append(new CStatusChip(item, accentColor, {}, {}, false, this));
}

CSummaryCard::Places CSummaryCard::places(int width) const
{
    Places p;
    const QRectF box = contentBox(width, QMarginsF(summaryCardPadding, summaryCardPadding, summaryCardPadding, summaryCardPadding));
    const QSizeF count(m_countChip->sizeHint());
    const qreal titleHeight = m_title.block(texts(), scheme().textStyles.bold16Primary()).lineSize().height();
    // The tallest of the three sets the row, and each part is then centred in it: with a title of
    // 22 and a count chip of 28, the icon of 20 sits 4 below the top.
    const qreal rowHeight = std::max({summaryCardIconSize, titleHeight, count.height()});
    p.icon = QRectF(box.left(), box.top() + (rowHeight - summaryCardIconSize) / 2, summaryCardIconSize, summaryCardIconSize);
    const qreal titleLeft = p.icon.right() + summaryCardTitleGap;
    p.count = QRectF(QPointF(box.right() - count.width(), box.top() + (rowHeight - count.height()) / 2), count);
    // The title gets what lies between the icon and the count chip, and 0 rather than a negative
    // width when the card is too narrow.
    p.title = QRectF(titleLeft, box.top() + (rowHeight - titleHeight) / 2, std::max<qreal>(0, p.count.left() - titleLeft),
                     titleHeight);
    qreal bottom = box.top() + rowHeight;
    // Without items both the gap and the flow are left out, so the card ends below the header row.
    if (!m_itemChips.isEmpty()) {
        p.chipsTop = bottom + summaryCardChipsGap;
        bottom = p.chipsTop + Flow::placeWidgets(m_itemChips, {}, box.width(), summaryCardChipSpacing, summaryCardChipSpacing, false);
    }
    p.height = int(std::ceil(bottom + summaryCardPadding + CSurface::borderWidth));
    return p;
}

int CSummaryCard::arrange(int width, bool place) const
{
    const Places p = places(width);
    if (place) {
        m_countChip->setGeometry(p.count.toRect());
        // Has to be the same box as in places: another width could wrap the chips into more lines
        // than the height allows for.
        const QRectF box = contentBox(width, QMarginsF(summaryCardPadding, summaryCardPadding, summaryCardPadding, summaryCardPadding));
        Flow::placeWidgets(m_itemChips, QPointF(box.left(), p.chipsTop), box.width(), summaryCardChipSpacing, summaryCardChipSpacing, true);
    }
    return p.height;
}

void CSummaryCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
    const CustomColorScheme &s = scheme();
    const Places p = places(width());
    IconPainter::paint(painter, p.icon, m_icon, summaryCardIconSize, s.accentColor(m_accent));
    m_title.block(texts(), s.textStyles.bold16Primary()).paintLine(painter, p.title);
}

} // namespace tovrik_ui

/*
 * Lays out icon and title pairs from left to right in wrapping rows and paints them. entryRects()
 * does the whole layout, and both the height and the painting use it, so they agree for a given
 * width. Nothing is cached: each call measures the titles again with the current texts and scheme.
 */
#include "tovrik_ui/components/select/selected_entries_wrap.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
const qreal squareSize = CColoredIconButton::metrics(CColoredButtonType::small).outerSize;
} // namespace

SelectedEntriesWrap::SelectedEntriesWrap(const QList<CBottomSheetSelectItem> &entries, QWidget *parent)
    : KitWidget(parent), m_entries(entries)
{
    // One title per entry in the same order; the other methods use one index for both lists.
    for (const CBottomSheetSelectItem &entry : entries)
        m_titles.append(ShownText(entry.title));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString SelectedEntriesWrap::titleAt(int index) const { return textOf(m_titles[index].text()); }

QSizeF SelectedEntriesWrap::entrySize(int index) const
{
    const QSizeF text = m_titles[index].block(texts(), scheme().textStyles.regular14Tertiary()).lineSize();
    return {squareSize + labelGap + text.width(), std::max(squareSize, text.height())};
}

// Fills a row until the next entry would cross the right edge. With width 200 and entries 90 wide,
// the second starts at 102 and ends at 192; the third would start at 204, so it opens a new row.
QList<QRectF> SelectedEntriesWrap::entryRects(qreal width) const
{
    QList<QRectF> rects;
    qreal x = 0, y = 0, rowHeight = 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        QSizeF size = entrySize(i);
        // An entry wider than the whole wrap is cut to its width and so gets a row to itself.
        size.setWidth(std::min(size.width(), width));
        // The first entry of a row never wraps, otherwise a wide one would leave an empty row
        // above it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        rects.append(QRectF(QPointF(x, y), size));
        x += size.width() + spacing;
        // The tallest entry so far decides how far down the next row starts.
        rowHeight = std::max(rowHeight, size.height());
    }
    return rects;
}

// The lowest edge of any entry, rounded up; without entries the height is 0.
int SelectedEntriesWrap::heightForWidth(int width) const
{
    qreal bottom = 0;
    for (const QRectF &r : entryRects(width))
        bottom = std::max(bottom, r.bottom());
    return static_cast<int>(std::ceil(bottom));
}

QSize SelectedEntriesWrap::sizeHint() const
{
    const int w = std::max(width(), 200);
    return {w, heightForWidth(w)};
}

void SelectedEntriesWrap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    const QList<QRectF> rects = entryRects(width());
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF r = rects[i];
        const QRectF square(r.left(), r.center().y() - squareSize / 2, squareSize, squareSize);
        CColoredIconButton::paintSquare(painter, square, CColoredButtonType::small, m_entries[i].iconBackgroundColor,
                                        m_entries[i].icon, s.textPrimary);
        m_titles[i].block(texts(), s.textStyles.regular14Tertiary())
            .paintLine(painter, r.adjusted(squareSize + labelGap, 0, 0, 0));
    }
}

} // namespace tovrik_ui

/*
 * Draws a schematic first page of the print run under a summary of labels and pages. The
 * constructor settles the grid, the slots per page and the page count; painting then places the
 * page below the summary, and PageLayoutScaledPage scales the painter so that slots laid out in
 * page pixels fit it. Each slot is drawn as a schematic label or as an empty place. The summary
 * can wrap, so its height, and with it the page position and the size hint, depends on the
 * widget's width.
 */
#include "tovrik/presentation/printing/sections/page_layout_preview.h"

#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/domain/states/printing_format_state.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The A4 proportion: the page is as wide as 210 / 297 of its height.
qreal pageWidthFor(int height) { return height * 210.0 / 297.0; }

} // namespace

// Slots run row by row from the top left, in unscaled page pixels. Rows are not checked against
// the page height, so the caller must pass a slot count that fits the layout.
QList<PageLayoutLabelGrid::Slot> PageLayoutLabelGrid::layoutSlots(const LabelGridLayout &layout, int slotsPerPage, int totalLabels)
{
    QList<Slot> result;
    const int columns = std::max(1, layout.columns);
    const double innerWidth = LabelGridCalculator::pageWidthPx - 2 * layout.horizontalMarginPx;
    double y = layout.verticalMarginPx;
    for (int first = 0; first < slotsPerPage; first += columns) {
        // The last row may be short: 5 slots in 3 columns leave 2 for it. Its width is taken from
        // its own slots, which centres it between the margins.
        const int inRow = std::min(columns, slotsPerPage - first);
        const double rowWidth = inRow * layout.labelWidthPx + (inRow - 1) * layout.horizontalSpacingPx;
        double x = layout.horizontalMarginPx + (innerWidth - rowWidth) / 2;
        for (int i = first; i < first + inRow; ++i) {
            // Labels fill the slots in order: with 6 slots and 4 labels, slots 0 to 3 are filled
            // and 4 and 5 stay empty.
            result.append({QRectF(x, y, layout.labelWidthPx, layout.labelHeightPx), i < totalLabels});
            x += layout.labelWidthPx + layout.horizontalSpacingPx;
        }
        y += layout.labelHeightPx + layout.verticalSpacingPx;
    }
    return result;
}

// Nearly all measures are fractions of the slot's height, so the drawing keeps its look across
// label sizes; corner radii and line widths are fixed.
void PageLayoutLabelPlaceholder::paint(QPainter &painter, const QRectF &rect, bool filled, bool showName, bool showCode)
{
    const PageLayoutPreviewStyle &look = pageLayoutPreviewStyle;
    const qreal h = rect.height();
    const qreal w = rect.width();
    if (!filled) {
        BoxPainter::paintBox(painter, rect, CornerRadii::all(4), look.emptyFill, look.emptyBorder, 0.5);
        const qreal side = 0.3 * h;
        const QRectF mark(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        BoxPainter::paintBox(painter, mark, CornerRadii::all(2), Qt::transparent, look.emptyMark, 1);
        IconPainter::paint(painter, mark, CIcons::plus, 0.25 * h, look.emptyMark);
        return;
    }
    BoxPainter::paintBox(painter, rect, CornerRadii::all(4), look.paper, look.filledBorder, 1);
    // The schematic label: the QR square, then the bars of the name and the code.
    const qreal pad = 0.08 * h;
    const QRectF inner = rect.adjusted(pad, pad, -pad, -pad);
    const qreal side = 0.6 * h;
    const QRectF square(inner.left(), inner.center().y() - side / 2, side, side);
    BoxPainter::paintBox(painter, square, CornerRadii::all(2), look.qrSquare);
    const qreal left = square.right() + 0.08 * h;
    // A narrow slot can leave no room beside the square; the bars then get zero width instead of a
    // negative one.
    const qreal available = std::max<qreal>(0, inner.right() - left);
    const qreal nameHeight = showName ? 0.15 * h : 0;
    // The code part includes the gap of 0.05 h above its bar. At a height of 100 the name takes 15
    // and the code 15, so the block of 30 starts 15 above the centre.
    const qreal codeHeight = showCode ? 0.05 * h + 0.1 * h : 0;
    qreal y = inner.center().y() - (nameHeight + codeHeight) / 2;
    if (showName) {
        BoxPainter::paintBox(painter, QRectF(left, y, available, 0.15 * h), CornerRadii::all(1), look.nameBar);
        y += 0.15 * h;
    }
    if (showCode)
        BoxPainter::paintBox(painter, QRectF(left, y + 0.05 * h, std::min(available, 0.35 * w), 0.1 * h), CornerRadii::all(1), look.codeBar);
}

void PageLayoutScaledPage::paint(QPainter &painter, const QRectF &box, const LabelGridLayout &layout, int slotsPerPage, int totalLabels,
                                 bool showName, bool showCode)
{
    // One factor serves both directions, so `box` must have the page's proportions or the paper
    // will not match its height.
    const qreal scale = box.width() / LabelGridCalculator::pageWidthPx;
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, LabelGridCalculator::pageWidthPx, LabelGridCalculator::pageHeightPx), pageLayoutPreviewStyle.paper);
    for (const PageLayoutLabelGrid::Slot &slot : PageLayoutLabelGrid::layoutSlots(layout, slotsPerPage, totalLabels))
        PageLayoutLabelPlaceholder::paint(painter, slot.rect, slot.filled, showName, showCode);
    painter.restore();
}

// The initialisers build on each other, so the layout must be declared before the slots, and the
// slots and total before the pages. The slot count is held between 1 and what the layout can take,
// which also keeps the division from dividing by zero. Pages are rounded up: 25 labels at 12 a
// page give (25 + 11) / 12 = 3, and no labels give 0 pages.
PageLayoutPreview::PageLayoutPreview(LabelSize size, int labelsPerPage, int totalLabels, const PrintingFormatState &settings, int height,
                                     QWidget *parent)
    : KitWidget(parent), m_layout(labelGridCalculator.calculateLayout(size)),
      m_slots(std::clamp(labelsPerPage, 1, m_layout.maxLabelsPerPage)), m_total(std::max(0, totalLabels)),
      m_pages((m_total + m_slots - 1) / m_slots), m_showName(settings.showName), m_showCode(settings.showItemId), m_pageHeight(height)
{
    if (m_pages > 0) {
        // The counts are copied into the callback, which words them from whichever text table it
        // is given.
        m_summary.setText(localised([total = m_total, pages = m_pages](const Translations &t) {
            return QStringLiteral("%1 %2 -> %3 %4").arg(total).arg(t.tags(total)).arg(pages).arg(t.page(pages));
        }));
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString PageLayoutPreview::summaryText() const { return m_pages > 0 ? textOf(m_summary.text()) : QString(); }

// Includes the gap below the text, and is 0 without pages, so the page then starts at the top
// edge.
qreal PageLayoutPreview::summaryHeight() const
{
    if (m_pages == 0)
        return 0;
    // A width of at least 1 keeps the measurement valid before the widget has been given a size.
    return m_summary.block(texts(), scheme().textStyles.regular14Tertiary()).heightForWidth(std::max(1, width())) + summaryGap;
}

QRectF PageLayoutPreview::pageRect() const
{
    const qreal pageWidth = pageWidthFor(m_pageHeight);
    return {(width() - pageWidth) / 2, summaryHeight(), pageWidth, qreal(m_pageHeight)};
}

QSize PageLayoutPreview::sizeHint() const
{
    // For a page height of 297 without a summary this is 226 by 301: the page's 210 plus 16, and
    // 297 plus 4.
    return {qRound(pageWidthFor(m_pageHeight)) + 16, int(std::ceil(summaryHeight())) + m_pageHeight + 4};
}

void PageLayoutPreview::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // A new width can wrap the summary differently and change the hinted height, which the fixed
    // vertical policy makes binding; the layout has to ask again.
    updateGeometry();
}

void PageLayoutPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    if (m_pages > 0)
        m_summary.block(texts(), s.textStyles.regular14Tertiary())
            .paintLine(painter, QRectF(0, 0, width(), summaryHeight() - summaryGap), Qt::AlignHCenter | Qt::AlignVCenter);
    const QRectF page = pageRect();
    const CornerRadii radii = CornerRadii::all(4);
    // The shadow reaches beyond the page, so it is painted before the clip is set.
    BoxPainter::paintShadows(painter, page, radii, {BoxShadow{pageLayoutPreviewStyle.pageShadow, QPointF(0, 2), 8}});
    painter.save();
    painter.setClipPath(BoxPainter::roundedPath(page, radii));
    PageLayoutScaledPage::paint(painter, page, m_layout, m_slots, m_total, m_showName, m_showCode);
    painter.restore();
    // Drawn after the clip is lifted and on top of the labels, so neither cuts into the outline.
    BoxPainter::paintBox(painter, page, radii, Qt::transparent, s.border, 1);
}

} // namespace tovrik

/*
 * Turns a list of labels into one painted page: the page object keeps the data and settings, and
 * each call for content builds label bodies and hands them to a canvas. The canvas asks labelRects
 * for the positions when it paints, so the geometry lives in one static function that needs no
 * widget.
 */
#include "tovrik/presentation/printing/pdf/grid_label_page.h"

#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/presentation/printing/pdf/page_canvas.h"

#include <QPainter>

#include <algorithm>

namespace tovrik {

namespace {

class GridLabelCanvas final : public PageCanvas {
public:
    GridLabelCanvas(QList<ItemLabelBody> bodies, LabelGridLayout layout, int labelsPerPage)
        : PageCanvas(QSizeF(LabelGridCalculator::pageWidthPx, LabelGridCalculator::pageHeightPx)), m_bodies(std::move(bodies)),
          m_layout(layout), m_labelsPerPage(labelsPerPage)
    {
    }

protected:
    void paintPage(QPainter &painter, const QSizeF &page) const override
    {
        // Labels too large for the padded area are cut at the margins.
        painter.setClipRect(QRectF(m_layout.horizontalMarginPx, m_layout.verticalMarginPx, page.width() - 2 * m_layout.horizontalMarginPx,
                                   page.height() - 2 * m_layout.verticalMarginPx));
        // labelRects returns at most as many rectangles as there are bodies, so indexing m_bodies
        // below stays in range.
        const QList<QRectF> rects = GridLabelPage::labelRects(m_layout, static_cast<int>(m_bodies.size()), m_labelsPerPage, page);
        for (qsizetype i = 0; i < rects.size(); ++i)
            m_bodies[i].paint(painter, rects[i]);
    }

private:
    QList<ItemLabelBody> m_bodies;
    LabelGridLayout m_layout;
    int m_labelsPerPage;
};

} // namespace

GridLabelPage::GridLabelPage(QList<LabelData> labels, LabelGridLayout layout, PrintingFormatState state, int labelsPerPage,
                             QString localeTag)
    : m_labels(std::move(labels)), m_layout(layout), m_state(std::move(state)), m_labelsPerPage(labelsPerPage),
      m_localeTag(std::move(localeTag))
{
}

std::unique_ptr<QWidget> GridLabelPage::createPageContent(const pagepress::PageContext &) const
{
    QList<ItemLabelBody> bodies;
    // Labels beyond labelsPerPage are left out, not carried over to another page.
    const qsizetype count = std::min<qsizetype>(m_labels.size(), m_labelsPerPage);
    for (qsizetype i = 0; i < count; ++i)
        bodies.append(ItemLabelBody(m_labels[i].contentFor(m_state, m_localeTag)));
    return std::make_unique<GridLabelCanvas>(std::move(bodies), m_layout, m_labelsPerPage);
}

QList<QRectF> GridLabelPage::labelRects(const LabelGridLayout &layout, int count, int labelsPerPage, const QSizeF &page)
{
    // With 0 columns the row loop below would never end.
    const int columns = std::max(1, layout.columns);
    const int labels = std::max(0, std::min(count, labelsPerPage));
    const double innerLeft = layout.horizontalMarginPx;
    const double innerWidth = page.width() - 2 * layout.horizontalMarginPx;
    QList<QRectF> rects;
    // Six labels in four columns give a row of 4, then a row of 2; a third row would start at 8
    // and the loop stops.
    for (int row = 0; row * columns < labels; ++row) {
        const int inRow = std::min(columns, labels - row * columns);
        const double rowWidth = inRow * layout.labelWidthPx + (inRow - 1) * layout.horizontalSpacingPx;
        // Each row is centred by its own width: two labels 100 wide with a gap of 10 take 210, so
        // in an inner width of 500 they start 145 from the margin.
        const double x0 = innerLeft + (innerWidth - rowWidth) / 2;
        const double y = layout.verticalMarginPx + row * (layout.labelHeightPx + layout.verticalSpacingPx);
        for (int i = 0; i < inRow; ++i)
            rects.append(QRectF(x0 + i * (layout.labelWidthPx + layout.horizontalSpacingPx), y, layout.labelWidthPx, layout.labelHeightPx));
    }
    return rects;
}

} // namespace tovrik

/*
 * Supplies the widget for a page that carries a single label. The page keeps content and size, and
 * each createPageContent call builds a new canvas with its own copies, so the canvas does not
 * depend on the page object.
 */
#include "tovrik/presentation/printing/pdf/item_label_page.h"

#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/domain/printing/label_size_spec.h"
#include "tovrik/presentation/printing/pdf/page_canvas.h"

namespace tovrik {

namespace {

class ItemLabelCanvas final : public PageCanvas {
public:
    ItemLabelCanvas(ItemLabelBody body, LabelSize size)
        : PageCanvas(QSizeF(LabelGridCalculator::pageWidthPx, LabelGridCalculator::pageHeightPx)), m_body(std::move(body)), m_size(size)
    {
    }

protected:
    // The rectangle is worked out from the page passed in, so the label stays centred when the
    // view is laid out smaller.
    void paintPage(QPainter &painter, const QSizeF &page) const override { m_body.paint(painter, ItemLabelPage::labelRect(m_size, page)); }

private:
    ItemLabelBody m_body;
    LabelSize m_size;
};

} // namespace

std::unique_ptr<QWidget> ItemLabelPage::createPageContent(const pagepress::PageContext &) const
{
    return std::make_unique<ItemLabelCanvas>(ItemLabelBody(m_content), m_size);
}

QRectF ItemLabelPage::labelRect(LabelSize size, const QSizeF &page)
{
    const LabelSizeSpec spec = labelSizeSpec(size);
    const QSizeF label(spec.widthMm * LabelGridCalculator::unitsPerMm, spec.heightMm * LabelGridCalculator::unitsPerMm);
    // A label 100 wide on a page 600 wide starts at 250.
    return QRectF(QPointF((page.width() - label.width()) / 2, (page.height() - label.height()) / 2), label);
}

} // namespace tovrik

/*
 * Turns the print settings and items into an ordered list of page views and hands it to the page
 * press. pagesFor chooses between one centred label per page and grids filled from the flat list
 * of label copies. The locale tag is read once per document, so its dates share one format.
 */
#include "tovrik/presentation/printing/pdf/pdf_label_generator_impl.h"

#include "tovrik/application/use_cases/printing/items_to_print.h"
#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/presentation/printing/pdf/grid_label_page.h"
#include "tovrik/presentation/printing/pdf/item_label_page.h"

#include <algorithm>

namespace tovrik {

namespace {

QList<pagepress::BlankPagePtr> singleLabelPages(const PrintingFormatState &state, const QList<ItemWithLabels> &items)
{
    const QString localeTag = labelDateLocaleTag();
    QList<pagepress::BlankPagePtr> pages;
    for (const ItemWithLabels &item : items) {
        const int copies = printCopiesOf(state, item.item.id);
        if (copies <= 0)
            continue;
        // One view serves every copy of the item.
        const auto page = std::make_shared<const ItemLabelPage>(LabelData::fromItem(item).contentFor(state, localeTag), state.labelSize);
        // The list repeats the same shared pointer, so the page must stay immutable.
        for (int i = 0; i < copies; ++i)
            pages.append(page);
    }
    return pages;
}

QList<pagepress::BlankPagePtr> gridPages(const PrintingFormatState &state, const QList<ItemWithLabels> &items)
{
    const LabelGridLayout layout = labelGridCalculator.calculateLayout(state.labelSize);
    // With room for 24, a setting of 50 becomes 24 and 0 becomes 1. The lower bound also keeps the
    // loop below advancing.
    const int perPage = std::clamp(state.itemsPerPage, 1, layout.maxLabelsPerPage);
    const QList<LabelData> labels = expandItemsToLabels(state, items);
    const QString localeTag = labelDateLocaleTag();
    QList<pagepress::BlankPagePtr> pages;
    // Ten labels at 4 per page give pages of 4, 4 and 2.
    for (qsizetype start = 0; start < labels.size(); start += perPage)
        pages.append(std::make_shared<const GridLabelPage>(labels.mid(start, perPage), layout, state, perPage, localeTag));
    return pages;
}

} // namespace

QList<pagepress::BlankPagePtr> PdfLabelGeneratorImpl::pagesFor(const PrintingFormatState &state, const QList<ItemWithLabels> &items)
{
    // Tests the setting before it is clamped, so a grid reduced to one label per page still uses
    // GridLabelPage.
    return state.itemsPerPage == 1 ? singleLabelPages(state, items) : gridPages(state, items);
}

QFuture<QByteArray> PdfLabelGeneratorImpl::generate(const PrintingFormatState &state, const QList<ItemWithLabels> &items,
                                                    const pagepress::PageSetup &setup, PdfProgress onProgress) const
{
    return m_press.createMultiPagePDF(pagesFor(state, items), setup, std::move(onProgress));
}

} // namespace tovrik

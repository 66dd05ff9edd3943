#pragma once

#include "pagepress/blank_page.h"
#include "tovrik/domain/printing/label_grid_layout.h"
#include "tovrik/domain/states/printing_format_state.h"
#include "tovrik/presentation/printing/pdf/label_data.h"

namespace tovrik {

// A page of labels in a grid: the page's margins as padding, rows of at most `columns` labels
// filled left to right from the top, each row centred, the grid at the top centre of the padded
// area. Content that does not fit the padded area is cut off there.
class GridLabelPage : public pagepress::BlankPage {
public:
    GridLabelPage(QList<LabelData> labels, LabelGridLayout layout, PrintingFormatState state, int labelsPerPage,
                  QString localeTag = labelDateLocaleTag());

    std::unique_ptr<QWidget> createPageContent(const pagepress::PageContext &context) const override;

    // Where each of `count` labels (at most `labelsPerPage`) goes on a page of `page` size.
    static QList<QRectF> labelRects(const LabelGridLayout &layout, int count, int labelsPerPage, const QSizeF &page);

    const QList<LabelData> &labels() const { return m_labels; }

private:
    QList<LabelData> m_labels;
    LabelGridLayout m_layout;
    PrintingFormatState m_state;
    int m_labelsPerPage;
    QString m_localeTag;
};

} // namespace tovrik

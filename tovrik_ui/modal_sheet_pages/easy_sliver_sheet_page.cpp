/*
 * Fills in a sheet page's fields from builders and options. No widget is made in the constructor:
 * it stores factories, and the children are built once the sheet calls mainContent and the
 * returned consumer view builds.
 */
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"

#include "tovrik_ui/modal_sheet/scroll_segments.h"

namespace tovrik_ui {

EasySliverSheetPage::EasySliverSheetPage(SheetSegmentsBuilder childrenBuilder, SheetViewBuilder topBarBuilder, Options options)
{
    id = options.id;
    backgroundColor = options.backgroundColor;
    navBarHeight = options.navBarHeight;
    enableDrag = options.enableDrag;
    topBar = consumerViewOf(topBarBuilder);
    stickyActionBar = consumerViewOf(options.stickyActionBarBuilder);
    const QMargins padding(options.padding.left(), topPadding, options.padding.right(), std::max(0, options.bottomPadding));
    // Copied out because the lambda below runs after the constructor's parameters are gone.
    const int spacing = options.spacing;
    mainContent = [childrenBuilder, padding, spacing] {
        return QList<QWidget *>{new ConsumerView([childrenBuilder, padding, spacing](ViewRef &ref) -> QWidget * {
            const QList<QWidget *> children = childrenBuilder(ref);
            QList<QWidget *> segments;
            for (qsizetype i = 0; i < children.size(); ++i) {
                segments.append(children[i]);
                // Gaps go between children, not after the last: three children at spacing 32 get
                // two gaps of 32, then the trailing 64.
                if (i < children.size() - 1)
                    segments.append(gapSegment(spacing));
            }
            segments.append(gapSegment(trailingGap));
            return new SegmentGroup(segments, padding);
        })};
    };
}

} // namespace tovrik_ui

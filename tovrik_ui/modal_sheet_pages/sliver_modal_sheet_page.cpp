/*
 * Maps a sections builder and options onto the fields of a sheet page. The sections builder runs
 * inside a consumer view made by mainContent, so a change it watches makes a new segment group,
 * bottom space included.
 */
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"

#include "tovrik_ui/modal_sheet/scroll_segments.h"

#include <cmath>

namespace tovrik_ui {

SliverModalSheetPage::SliverModalSheetPage(std::optional<QColor> background, SheetSegmentsBuilder sectionsBuilder,
                                           SheetViewBuilder topBarBuilder, Options options)
{
    id = options.id;
    backgroundColor = background;
    navBarHeight = options.navBarHeight;
    forceMaxHeight = options.forceMaxHeight;
    scrollController = options.scrollController;
    enableDrag = options.enableDrag;
    topBar = consumerViewOf(topBarBuilder);
    stickyActionBar = consumerViewOf(options.stickyActionBarBuilder);
    const double extra = options.extraBottomSpacing;
    mainContent = [sectionsBuilder, extra] {
        return QList<QWidget *>{new ConsumerView([sectionsBuilder, extra](ViewRef &ref) -> QWidget * {
            QList<QWidget *> segments = sectionsBuilder(ref);
            // Infinity passes the first test but has no integer value to round to, hence the
            // second. The gap is rounded to whole units: 63.5 gives 64, and 0.4 gives a gap of 0.
            if (extra > 0 && std::isfinite(extra)) // neither for not a number
                segments.append(gapSegment(static_cast<int>(std::lround(extra))));
            return new SegmentGroup(segments);
        })};
    };
}

} // namespace tovrik_ui

#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// The change entries of the whole current organisation, newest first, narrowed by the items,
// users, kind of change and period of the organisation history filter. The filter pages are
// pushed onto the same sheet. The list is virtualised: cards exist only near the view; it reads
// its newest page first and the next page when its last cards come near the view.
class OrganizationHistorySheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "organization_history_sheet_page";
    // The estimated height of a card not built yet.
    static constexpr int estimatedCardHeight = 200;
    static constexpr int cardGap = 16;
    // The cards of the first page fade up, staggered, when a list first shows; cards further down,
    // and cards built again after scrolling away, appear at once.
    static constexpr int animatedCards = 10;
    // The next page is read when one of the last this many cards is built.
    static constexpr int pageAheadCards = 10;

    using SheetPageI::SheetPageI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik

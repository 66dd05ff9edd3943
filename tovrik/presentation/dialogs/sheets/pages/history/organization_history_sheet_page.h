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

    using SheetPageI::SheetPageI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik

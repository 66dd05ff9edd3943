#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// What a verification round holds so far: the verified items, those still to verify, the scanned
// codes that match no item and the scanned items outside the round, each in a card (the items
// still to verify open expanded). A card of more than 30 items lists all of them on a page of
// their own, where the chosen item opens for editing, or several chosen ones for group actions;
// the unrecognised codes are listed likewise, each copied with a tap.
class VerificationDetailsSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "verification_details_sheet_page";

    using SheetPageI::SheetPageI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik

#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// Takes the invitation code from the e-mail and accepts the invitation at the backend. The code
// goes exactly as typed. A failure shows as the line under the field ("Title: description") and
// stays while the code is edited; the next press clears it first. A success closes the sheet and
// shows "Invitation accepted!". The state lives in acceptInviteProvider, released with the sheet.
class AcceptInviteSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "accept_invite_sheet";

    using SheetPageI::SheetPageI;

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik

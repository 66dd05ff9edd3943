#pragma once

#include "tovrik/domain/entities/organization.h"
#include "tovrik/domain/services/sync_state.h"
#include "tovrik/domain/status/upload_failures.h"
#include "tovrik_ui/texts/ui_text.h"

#include "foundation/providers/async_value.h"

#include <optional>

namespace tovrik {

// What a tap on an organisation selector does.
enum class SelectorTap {
    none,
    retrySync,          // SyncStateN.triggerManualSync
    reloadOrganization, // invalidate the active organisation
    signIn,             // the sign-in page or sheet, by width
    chooseOrganization, // the organisation selection sheet
};

// What an organisation selector shows for the sync state and the active organisation.
struct SelectorFace {
    enum class Look {
        spinner,             // the sync state loads
        organizationSpinner, // the top bar's larger one while the active organisation loads
        button,       // the sidebar's SelectorButton, the top bar's small outlined button
        organization, // the top bar's icon and organisation name
        failureText,  // the top bar's plain failure line
    };
    Look look = Look::spinner;
    tovrik_ui::UiText title;
    tovrik_ui::UiText subtitle;
    SelectorTap tap = SelectorTap::none;
    // The organisation's changes are not being sent: the subtitle says why.
    bool warning = false;
};

using SyncStateValue = foundation::AsyncValue<SyncState>;
using ActiveOrganizationValue = foundation::AsyncValue<std::optional<Organization>>;

// The sidebar's selector: a failed sync state or a failed active organisation offer a retry; local
// only and an expired session offer sign-in; while synchronising, the active organisation, with
// the reason when uploads keep failing.
SelectorFace sidebarSelectorFace(const SyncStateValue &syncState, const ActiveOrganizationValue &active,
                                 const UploadFailures &uploads = {});

// The items top bar's selector: local only opens the organisation choice (which offers sign-in
// there); an active organisation that failed to load reads as the failure's own text; one whose
// uploads keep failing is a warning.
SelectorFace topBarSelectorFace(const SyncStateValue &syncState, const ActiveOrganizationValue &active,
                                const UploadFailures &uploads = {});

// The top bar selector's widest size for the window width: 64, 96 from 300, 128 from 400, 192
// from 600.
int organizationSelectorMaxWidth(int windowWidth);

} // namespace tovrik

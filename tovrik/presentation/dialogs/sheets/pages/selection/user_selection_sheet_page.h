#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// Picks users for a user filter (of the items filter or of the organisation history): "All users"
// (an empty selection) and every user who has changed something in the organisation (the current
// one unless another is named), named from its members. The selection lives in
// selectionSheetStateProvider("user_selection_sheet") and goes to onConfirm, possibly empty,
// through the "Choose (n)" bar. Pushed onto an open sheet (it can always go back).
class UserSelectionSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "user_selection_sheet";
    UserSelectionSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, std::function<void()> onClose, QStringList initialSelectedIds,
                           std::function<void(const SelectedIds &)> onConfirm, std::function<void()> onBackOverride = {},
                           std::optional<QString> organizationId = std::nullopt);

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

    // A user id as the change history shortens it: up to 15 characters whole, a longer one as
    // "..." and its last 15.
    static QString shortUserId(const QString &userId);

private:
    QStringList m_initialIds;
    std::function<void(const SelectedIds &)> m_onConfirm;
    std::optional<QString> m_organizationId;
};

} // namespace tovrik

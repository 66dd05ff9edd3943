#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QString>

#include <optional>

namespace tovrik {

// The change entries of a whole organisation (the current one unless another is named, whose
// name then stands under the title), newest first, narrowed by the items, users, kind of change and
// period of the organisation history filter. The filter pages are pushed onto the same sheet; in
// another organisation's history they offer that organisation's items and users. The list is
// virtualised: cards exist only near the view; it reads its newest page first and the next page
// when its last cards come near the view.
class OrganizationHistorySheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "organization_history_sheet_page";
    // The top bar's height with the organisation's name under the title.
    static constexpr int organizationNavBarHeight = 96;

    OrganizationHistorySheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                 std::function<void()> onBackOverride = {}, std::optional<QString> organizationId = std::nullopt)
        : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_organizationId(std::move(organizationId))
    {
    }

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    std::optional<QString> m_organizationId;
};

} // namespace tovrik

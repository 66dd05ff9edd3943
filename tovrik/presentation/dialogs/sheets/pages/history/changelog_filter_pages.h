#pragma once

#include "tovrik/domain/changelog/changelog_enums.h"
#include "tovrik/domain/filters/filter_presets.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include "foundation/date_time.h"

#include <optional>

namespace tovrik {

// The kind of change of the organisation history: all, or one modification type.
class ChangelogTypeSelectionSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "changelog_type_selection_sheet";
    using OnSelected = std::function<void(std::optional<ChangelogModificationType>)>;

    ChangelogTypeSelectionSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                    OnSelected onSelected, std::optional<ChangelogModificationType> current,
                                    std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    OnSelected m_onSelected;
    std::optional<ChangelogModificationType> m_current;
};

// The period of the organisation history: a preset (chosen at once) or a custom range of two
// optional dates saved with "Save". Its working values live in the date range sheet state under
// `stateKey`, reset from the filter on every push, so leaving the page changes nothing.
class ChangelogDateSelectionSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "changelog_date_selection_sheet_page";
    static constexpr const char *stateKey = "changelog_date_selection_sheet";
    using Date = std::optional<foundation::DateTime>;
    using OnSelected = std::function<void(ChangelogDateFilterPreset, Date after, Date before)>;

    ChangelogDateSelectionSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, std::function<void()> onClose, OnSelected onSelected,
                                    ChangelogDateFilterPreset current, Date customAfter, Date customBefore,
                                    std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    OnSelected m_onSelected;
    ChangelogDateFilterPreset m_current;
    Date m_after;
    Date m_before;
};

} // namespace tovrik

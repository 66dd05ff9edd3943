#pragma once

#include "foundation/date_time.h"
#include "tovrik/presentation/dialogs/sheets/sheet_context_mixin.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <functional>
#include <optional>

namespace tovrik {

// The named arguments of a DateSelectionSheetPage.
struct DateSelectionSheetPageOptions {
    std::optional<QString> contextItemName{};
    bool showClearOption = true;
    std::optional<QString> subtitlePrefix{};
};

// The page that picks a date: the kit's calendar, and "Choose: <date>" confirming the date picked.
// It starts on the initial date, or on the time it was built when there is none. With an initial
// date (and `showClearOption`) the header's "more" menu offers "Unselect", which confirms no date.
// The date lives in selectionDateSheetStateProvider("date_selection_sheet"), set right after the
// page is built.
class DateSelectionSheetPage : public SheetPageI, public SheetContextMixin {
public:
    static constexpr const char *pageId = "date_selection_sheet";
    // Titles longer than this get a taller navigation bar.
    static constexpr int longTitleLength = 20;
    static constexpr int contextNavBarHeight = 112;
    // Below the calendar's trailing gap: its last week stays clear of the confirm button's bar
    // and of the fade above it.
    static constexpr int bottomPadding = 40;

    using Options = DateSelectionSheetPageOptions;

    DateSelectionSheetPage(bool canBack, std::optional<foundation::DateTime> initialDate, std::function<void()> onClose,
                           std::function<void(std::optional<foundation::DateTime>)> onConfirm,
                           const tovrik_ui::CustomColorScheme &colorScheme, tovrik_ui::UiText title, Options options = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

    // The navigation bar's height for a title of `titleLength` characters (none: the kit's default).
    static std::optional<int> navBarHeightFor(qsizetype titleLength, bool hasContext);

private:
    std::optional<foundation::DateTime> m_initialDate;
    std::function<void(std::optional<foundation::DateTime>)> m_onConfirm;
    tovrik_ui::UiText m_title;
    bool m_showClearOption;
};

} // namespace tovrik

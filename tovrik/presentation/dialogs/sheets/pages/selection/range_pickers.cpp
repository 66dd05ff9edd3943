/*
 * Pushes a date or count page onto an open sheet, so that a range sheet can ask for one of its
 * values. Each function builds the page inside the push callback and passes the caller's callbacks
 * on to it.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/range_pickers.h"

#include "tovrik/presentation/dialogs/sheets/pages/selection/date_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/number_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"

namespace tovrik {

void pushDatePicker(QWidget *view, foundation::ProviderContainer &container, const tovrik_ui::CustomColorScheme &scheme,
                    std::function<void()> onClose, const tovrik_ui::UiText &title, const std::optional<foundation::DateTime> &initial,
                    std::function<void(std::optional<foundation::DateTime>)> onPicked)
{
    // The lambda refers to this function's own parameters and moves both callbacks out of them, so
    // it must run at once and only once.
    SheetFrame::push(view, [&](const SheetOpening &) {
        return DateSelectionSheetPage(true, initial, std::move(onClose), std::move(onPicked), scheme, title, {.showClearOption = false}).build(container);
    });
}

void pushCountPicker(QWidget *view, foundation::ProviderContainer &container, const tovrik_ui::CustomColorScheme &scheme,
                     std::function<void()> onClose, const tovrik_ui::UiText &title, int initial, std::function<void(int)> onPicked)
{
    // The same rule holds here: a second run would find both callbacks already moved from.
    SheetFrame::push(view, [&](const SheetOpening &) {
        return NumberSelectionSheetPage(true, initial, std::move(onClose), std::move(onPicked), scheme, title, {.minCount = 0}).build(container);
    });
}

} // namespace tovrik

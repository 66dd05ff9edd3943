/*
 * Opens a number selection sheet and returns the confirmed count to the caller. The constructor
 * stores the settings, and firstPage() passes them to the page unchanged, without comparing the
 * initial count with the minimum.
 */
#include "tovrik/presentation/dialogs/sheets/actions/select_count_sheet_action.h"

namespace tovrik {

SelectCountSheetAction::SelectCountSheetAction(QWidget *context, std::function<void(int)> onSelected, int initialCount, int minCount,
                                               bool showDelta, NumberSelectionSheetPage::HintText hintText, tovrik_ui::UiText title)
    : SheetAction(context),
      m_onSelected(std::move(onSelected)),
      m_initialCount(initialCount),
      m_minCount(minCount),
      m_showDelta(showDelta),
      m_hintText(std::move(hintText)),
      m_title(std::move(title))
{
}

tovrik_ui::PagedSheetPage SelectCountSheetAction::firstPage(const SheetOpening &opening) const
{
    return NumberSelectionSheetPage(false, m_initialCount, opening.close,
                                    [onSelected = m_onSelected, close = opening.close](int count) {
                                        // A confirmed 5 first closes the sheet, then calls
                                        // onSelected(5); with an empty onSelected it only closes.
                                        close();
                                        // The lambda holds its own copy of the callback, so it
                                        // does not reach back into the action.
                                        if (onSelected)
                                            onSelected(count);
                                    },
                                    opening.colorScheme, m_title, {.hintText = m_hintText, .minCount = m_minCount, .showDelta = m_showDelta})
        .build(opening.container);
}

} // namespace tovrik

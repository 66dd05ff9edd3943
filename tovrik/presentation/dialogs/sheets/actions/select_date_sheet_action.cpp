/*
 * Opens a date selection sheet and passes the confirmed date, or none, to the caller. Both the
 * opening log line and the selection log line use dateText(), so a missing date reads the same in
 * each.
 */
#include "tovrik/presentation/dialogs/sheets/actions/select_date_sheet_action.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_selection_sheet_page.h"
#include "tovrik/presentation/localised.h"

namespace tovrik {

namespace {

// An empty date becomes the word "null", so the log shows that there was none instead of a gap.
QString dateText(const std::optional<foundation::DateTime> &date) { return date ? date->toText() : QStringLiteral("null"); }

} // namespace

SelectDateSheetAction::SelectDateSheetAction(QWidget *context, std::function<void(std::optional<foundation::DateTime>)> onSelected,
                                             std::optional<foundation::DateTime> initialDate)
    : SheetAction(context), m_onSelected(std::move(onSelected)), m_initialDate(initialDate)
{
}

std::optional<QString> SelectDateSheetAction::openingLine() const
{
    // With no initial date this gives "Opening date selection sheet (initial: null)".
    return QStringLiteral("Opening date selection sheet (initial: %1)").arg(dateText(m_initialDate));
}

tovrik_ui::PagedSheetPage SelectDateSheetAction::firstPage(const SheetOpening &opening) const
{
    // Read while the page is built and captured below, so the callback needs neither the container
    // nor the action later.
    const LoggingServicePtr logging = opening.container.read(loggingServiceProvider);
    return DateSelectionSheetPage(false, m_initialDate, opening.close,
                                  [onSelected = m_onSelected, close = opening.close, logging](const std::optional<foundation::DateTime> &date) {
                                      logging->info(QStringLiteral("Date selected from sheet: %1").arg(dateText(date)));
                                      // An empty date is passed on too, so the receiver must treat
                                      // it as a choice of no date. The page's plain close does not
                                      // come through here.
                                      if (onSelected)
                                          onSelected(date);
                                      // Closing comes last, so onSelected runs before the close is
                                      // requested, the reverse of the role, member and count
                                      // sheets.
                                      close();
                                  },
                                  opening.colorScheme, localised(&Translations::expirationDate))
        .build(opening.container);
}

} // namespace tovrik

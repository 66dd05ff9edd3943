#pragma once

#include "tovrik/presentation/dialogs/sheets/models/date_range_selection_sheet_type.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_row_context.h"

#include <QHash>

namespace tovrik {

class Translations;

// The rows of the items filter sheet. Each watches only the draft fields it shows, opens its
// picker on the same sheet, writes the picker's result into the draft and returns to the filter
// page; a clear button (only while its condition is active) drops the condition.

// Location, type and tag, 16 apart, as one group.
QWidget *labelFilterTiles(const FilterRowContext &row);
// "Edited by": nothing while sync is off (with the gap of 16 above it inside, so none is left).
QWidget *userFilterTile(const FilterRowContext &row);
QWidget *countFilterTile(const FilterRowContext &row);
// One of the five date fields.
QWidget *dateFilterTile(const FilterRowContext &row, DateRangeSelectionSheetType type);
// "Last check-in": nothing unless sync is on and the active organisation verifies items (the gap
// of 16 above it inside, like the users row).
QWidget *verificationFilterTile(const FilterRowContext &row);
// The sort field and direction under a divider.
QWidget *sortFilterTiles(const FilterRowContext &row);

namespace FilterTileTexts {
// "Name", "Name, Other", "Name, Other +1 more": members by name (else e-mail), others by the end
// of their id.
QString formatUserNames(const QStringList &userIds, const QHash<QString, QString> &names, const Translations &t);
// "3 - 7", "≥ 2", "≤ 9"; empty without bounds.
QString formatCountRange(std::optional<int> minCount, std::optional<int> maxCount);
} // namespace FilterTileTexts

} // namespace tovrik

#pragma once

#include "tovrik/domain/changelog/changelog_with_related_data.h"

#include "tovrik_ui/texts/ui_text.h"

#include <optional>

namespace tovrik {

// How the history cards read an entry's values. Values that cannot be read never fail: they are
// shown as stored or counted as none.
namespace changelog_values {

// The shown form of one raw value of `field`: label ids as label names (a deleted parent as
// "Deleted location (abcde...)", other deleted labels as their id), dates and instances kinds
// formatted; none for no value.
std::optional<tovrik_ui::UiText> displayValue(const QString &field, const std::optional<QString> &raw, const ChangelogWithRelatedData &entry);

// The caption of a field ("Name", "Parent"; an unknown field by its own name).
tovrik_ui::UiText fieldName(const QString &field);

// Who made the change, from the entry itself: its user name, else its user id in full, else
// "Current User" in local-only mode and "Unknown User" otherwise.
tovrik_ui::UiText author(const Changelog &entry, bool localOnly);

// The ids of the printed items: the keys of the JSON object in the new value of "printedItems";
// none when absent or not a JSON object.
QStringList printedItemIds(const Changelog &entry);

// The new value of a field read as a whole number; 0 when absent or unreadable.
qint64 newWholeNumber(const Changelog &entry, const char *field);

// A deletion entry's old expiration as day.month.year of the date as written ("5.3.2025"); the
// text verbatim when it does not read as a date; none when absent or empty.
std::optional<QString> deletionExpiration(const Changelog &entry);

std::optional<QString> oldValue(const Changelog &entry, const char *field);
std::optional<QString> newValue(const Changelog &entry, const char *field);

} // namespace changelog_values

} // namespace tovrik

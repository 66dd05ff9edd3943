#pragma once

class QWidget;

namespace tovrik {

struct ChangelogWithRelatedData;

// Restores a deleted item or label: not by undoing the deletion but by opening the ordinary
// creation screen filled with its last values. An entry without a usable name does nothing.
void restoreDeletedEntry(QWidget *context, const ChangelogWithRelatedData &entry);

} // namespace tovrik

#pragma once

#include "foundation/unit.h"

#include <QFuture>

class QWidget;

namespace tovrik {

struct ChangelogWithRelatedData;

// Restores a deleted item or label: not by undoing the deletion but by opening the ordinary
// creation screen filled with its last values. An entry without a usable name does nothing. An
// item first has its code looked up (the lookup is cut short when `context` goes): it gets its own
// code back unless another item carries it now, and the form then says so. Completes once the
// creation screen is open (or nothing is restored).
QFuture<foundation::Unit> restoreDeletedEntry(QWidget *context, const ChangelogWithRelatedData &entry);

} // namespace tovrik

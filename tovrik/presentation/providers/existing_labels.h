#pragma once

#include "tovrik/domain/entities/label.h"

#include "foundation/providers/async_value.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrik {

// What keeps a choice of labels (a chooser's selection, a form's location, type, tags or parent)
// to the labels that exist, so that nothing shows, counts or saves a label removed while it was
// chosen (a deletion synced from another device, an undone upload).

// The ids of `labels` once they have arrived; none while they load or when they cannot be read:
// then nothing is known to be gone.
std::optional<QSet<QString>> existingLabelIds(const foundation::AsyncValue<QList<Label>> &labels);

// The ids (in their order) or the id, without those known to be gone.
QStringList onlyExisting(const QStringList &ids, const std::optional<QSet<QString>> &existing);
std::optional<QString> onlyExisting(const std::optional<QString> &id, const std::optional<QSet<QString>> &existing);

} // namespace tovrik

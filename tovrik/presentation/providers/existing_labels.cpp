/*
 * Turns a label list that may still be loading into a set of ids, then filters chosen ids against
 * it. A missing set lets each id through, while an arrived empty list removes them all.
 */
#include "tovrik/presentation/providers/existing_labels.h"

namespace tovrik {

std::optional<QSet<QString>> existingLabelIds(const foundation::AsyncValue<QList<Label>> &labels)
{
    const std::optional<QList<Label>> arrived = labels.valueOrNull();
    if (!arrived)
        return std::nullopt;
    QSet<QString> ids;
    ids.reserve(arrived->size());
    for (const Label &label : *arrived)
        ids.insert(label.id);
    return ids;
}

QStringList onlyExisting(const QStringList &ids, const std::optional<QSet<QString>> &existing)
{
    if (!existing)
        return ids;
    QStringList kept;
    kept.reserve(ids.size());
    for (const QString &id : ids)
        if (existing->contains(id))
            kept.append(id);
    return kept;
}

std::optional<QString> onlyExisting(const std::optional<QString> &id, const std::optional<QSet<QString>> &existing)
{
    // With the set {a, c}, b gives none and a stays a.
    return id && existing && !existing->contains(*id) ? std::nullopt : id;
}

} // namespace tovrik

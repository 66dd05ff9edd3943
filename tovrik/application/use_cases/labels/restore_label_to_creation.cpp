/*
 * Rebuilds a label draft from the old values of one changelog entry. Name and type decide whether
 * there is a draft at all; the other fields are filled as far as the entry has them. The parent
 * comes from the entry's resolved label, not from the change data.
 */
#include "tovrik/application/use_cases/labels/restore_label_to_creation.h"

#include "tovrik/application/use_cases/changelog_old_values.h"

namespace tovrik {

std::optional<LabelDraft> RestoreLabelToCreation::call(const ChangelogWithRelatedData &entry) const
{
    const ChangeData &data = entry.changelog.data;
    const auto oldValue = [&data](const char *key) { return oldValueOf(data, key); };
    const std::optional<QString> name = oldValue("name");
    if (!name || name->isEmpty())
        return std::nullopt;
    const std::optional<QString> typeName = oldValue("type");
    if (!typeName)
        return std::nullopt;
    // Without an id the draft describes a new label. A type name that matches no LabelType becomes
    // tag; a missing one has already returned above.
    return LabelDraft{
        .id = std::nullopt,
        .type = enumFromName<LabelType>(*typeName).value_or(LabelType::tag),
        .iconCode = decimalValue<int>(oldValue("iconCode")),
        .iconBackgroundColor = oldValue("iconBackgroundColor"),
        .name = name,
        .parentId = entry.oldParentLabel ? std::optional<QString>(entry.oldParentLabel->id) : std::nullopt,
    };
}

} // namespace tovrik

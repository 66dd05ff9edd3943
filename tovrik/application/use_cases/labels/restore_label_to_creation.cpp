#include "tovrik/application/use_cases/labels/restore_label_to_creation.h"

namespace tovrik {

std::optional<LabelDraft> RestoreLabelToCreation::call(const ChangelogWithRelatedData &entry) const
{
    const ChangeData &data = entry.changelog.data;
    const auto oldValue = [&data](const char *key) -> std::optional<QString> {
        const QString name = QString::fromLatin1(key);
        return data.contains(name) ? data.value(name).oldValue : std::nullopt;
    };
    const std::optional<QString> name = oldValue("name");
    if (!name || name->isEmpty())
        return std::nullopt;
    const std::optional<QString> typeName = oldValue("type");
    if (!typeName)
        return std::nullopt;
    std::optional<int> iconCode;
    if (const auto text = oldValue("iconCode")) {
        bool ok = false;
        const int code = text->toInt(&ok);
        if (ok)
            iconCode = code;
    }
    return LabelDraft{
        .id = std::nullopt,
        .type = enumFromName<LabelType>(*typeName).value_or(LabelType::tag),
        .iconCode = iconCode,
        .iconBackgroundColor = oldValue("iconBackgroundColor"),
        .name = name,
        .parentId = entry.oldParentLabel ? std::optional<QString>(entry.oldParentLabel->id) : std::nullopt,
    };
}

} // namespace tovrik

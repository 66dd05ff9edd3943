/*
 * Builds change data for labels from one shared list of key and text pairs, used both to compare
 * two labels and to record a new one.
 */
#include "tovrik/application/services/label_changelog_extension.h"

#include "tovrik/application/services/changelog_field_texts.h"

namespace tovrik::LabelChangelogExtension {

using changelog_texts::text;

namespace {

changelog_texts::FieldTexts trackedFields(const Label &label)
{
    return {
        {"name", label.name},
        {"type", text(label.type)},
        {"iconCode", text(label.iconCode)},
        {"iconBackgroundColor", label.iconBackgroundColor},
        {"parentId", label.parentId},
    };
}

} // namespace

ChangeData detectChangesFrom(const Label &newLabel, const Label &oldLabel)
{
    return changelog_texts::differences(trackedFields(newLabel), trackedFields(oldLabel));
}

ChangeData toChangelogChanges(const Label &label)
{
    ChangeData changes;
    // Nothing is filtered here, unlike for items: a root label gets a "parentId" entry whose old
    // and new values are both none.
    for (const auto &[key, value] : trackedFields(label))
        changes.insert(QLatin1String(key), ChangeValue{std::nullopt, value});
    return changes;
}

} // namespace tovrik::LabelChangelogExtension

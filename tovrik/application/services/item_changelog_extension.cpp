/*
 * Turns items into change data, either by comparing two of them or by listing one as new. Both
 * ways start from the same key and text pairs, so updates and creations share their keys and
 * order. A key added to that list reaches both results unless the creation loop filters it.
 */
#include "tovrik/application/services/item_changelog_extension.h"

#include "tovrik/application/services/changelog_field_texts.h"

namespace tovrik::ItemChangelogExtension {

using changelog_texts::text;

namespace {

// The tracked fields as texts, in the order of change entries.
changelog_texts::FieldTexts trackedFields(const Item &item)
{
    return {
        {"name", item.name},
        {"count", text(item.count)},
        {"instancesType", text(item.instancesType)},
        {"itemId", item.itemId},
        {"description", item.description},
        {"expirationDate", text(item.expirationDate)},
        {"lastCheckinDatetime", text(item.lastCheckinDatetime)},
        {"locationId", item.locationId},
        {"typeId", item.typeId},
    };
}

} // namespace

ChangeData detectChangesFrom(const Item &newItem, const Item &oldItem)
{
    // Date-times compare as values (instant and UTC flag): two local instants can show one wall-clock text.
    return changelog_texts::differences(trackedFields(newItem), trackedFields(oldItem), [&](QLatin1String key) -> std::optional<bool> {
        if (key == QLatin1String("expirationDate"))
            return newItem.expirationDate == oldItem.expirationDate;
        if (key == QLatin1String("lastCheckinDatetime"))
            return newItem.lastCheckinDatetime == oldItem.lastCheckinDatetime;
        // No verdict of its own for the remaining keys; only the two date-times are decided here.
        return std::nullopt;
    });
}

ChangeData toChangelogChanges(const Item &item)
{
    ChangeData changes;
    for (const auto &[key, value] : trackedFields(item)) {
        const QLatin1String name(key);
        // These four are recorded even without a value, whereas an absent description or location
        // leaves no key at all.
        const bool always = name == QLatin1String("name") || name == QLatin1String("count") || name == QLatin1String("instancesType")
                            || name == QLatin1String("itemId");
        // The check-in time is left out even when set, so a creation entry does not also count as
        // a verification change.
        if (name == QLatin1String("lastCheckinDatetime") || (!always && !value))
            continue;
        // The missing old value under "name" is what ChangelogX::isCreation recognises.
        changes.insert(name, ChangeValue{std::nullopt, value});
    }
    return changes;
}

} // namespace tovrik::ItemChangelogExtension

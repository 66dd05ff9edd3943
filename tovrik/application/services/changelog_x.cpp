/*
 * Sorts a change entry into one category by which keys its data holds, looking at actual values
 * only for "name". Each test stands alone and several can hold for one entry. primaryCategory puts
 * them in a fixed order and lets the first match win.
 */
#include "tovrik/application/services/changelog_x.h"

namespace tovrik::ChangelogX {

namespace {

bool has(const Changelog &entry, const char *key) { return entry.data.contains(QLatin1String(key)); }

} // namespace

bool isDeletion(const Changelog &entry)
{
    if (!has(entry, "name"))
        return false;
    const ChangeValue name = entry.data.value(QStringLiteral("name"));
    return name.oldValue.has_value() && !name.newValue.has_value();
}

bool isCreation(const Changelog &entry)
{
    // Only the old value counts: none to "Drill" is a creation, while "Drill" to "Saw" is neither
    // a creation nor a deletion. An entry without the key is an ordinary update.
    return has(entry, "name") && !entry.data.value(QStringLiteral("name")).oldValue.has_value();
}

bool isPrinting(const Changelog &entry) { return has(entry, "printedItems"); }
bool hasLocationChange(const Changelog &entry) { return has(entry, "locationId"); }
bool hasTypeChange(const Changelog &entry) { return has(entry, "typeId"); }
bool hasCountChange(const Changelog &entry) { return has(entry, "count"); }
bool hasVerificationChange(const Changelog &entry) { return has(entry, "lastCheckinDatetime"); }
bool hasExpirationChange(const Changelog &entry) { return has(entry, "expirationDate"); }
bool hasTagsChange(const Changelog &entry) { return has(entry, "tags"); }

bool hasOtherChanges(const Changelog &entry)
{
    return has(entry, "name") || has(entry, "description") || has(entry, "itemId") || has(entry, "instancesType");
}

ChangelogChangeCategory primaryCategory(const Changelog &entry)
{
    using C = ChangelogChangeCategory;
    // The order matters because a new item's entry also carries "count" and often "typeId" or
    // "locationId"; tested later, creation would lose to those.
    const std::pair<bool (*)(const Changelog &), C> tests[] = {
        {isDeletion, C::deletion},          {isCreation, C::creation},
        {isPrinting, C::printing},          {hasLocationChange, C::location},
        {hasTypeChange, C::type},           {hasCountChange, C::count},
        {hasVerificationChange, C::verification}, {hasExpirationChange, C::expiration},
        {hasTagsChange, C::tags},
    };
    for (const auto &[test, category] : tests) {
        if (test(entry))
            return category;
    }
    // A plain rename or an entry with empty data ends here.
    return C::other;
}

} // namespace tovrik::ChangelogX

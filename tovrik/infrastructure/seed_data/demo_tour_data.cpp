/*
 * Builds the tour's labels and items afresh on each call from constant rows, and narrows the items
 * with an in-memory filter. getItemsWithLabels indexes the result of getLabels by id, turns each
 * row into an item and attaches the labels its ids point to, so an id in a row must match a
 * literal in getLabels exactly. The demo-mode overrides pass that list through _filterDemoItems
 * for the items family and scan it by id for a single item. The colours and the base time are
 * function-local statics, shared by all calls.
 */
#include "tovrik/infrastructure/seed_data/demo_tour_data.h"

#include "tovrik/domain/text/color_extension.h"

#include "foundation/clock.h"

#include <QHash>

namespace tovrik {

namespace {

// The demo colours, each "#" and its ARGB value in lower-case hexadecimal, made on first use.
struct DemoColours {
    // Filled by position in colours(), so a moved or added field needs the same change in that
    // initialiser.
    QString _orange, _blue, _green, _purple;
};

const DemoColours &colours()
{
    static const DemoColours colours{ColorExtension::hex(0xFFE49329), ColorExtension::hex(0xFF5155D1),
                                     ColorExtension::hex(0xFF42AF8B), ColorExtension::hex(0xFFBC3FF8)};
    return colours;
}

// The LL suffix makes the product 64-bit: a day is 86,400,000,000 microseconds, more than a 32-bit
// int holds.
constexpr std::int64_t kMicrosPerDay = 24LL * 60 * 60 * 1000 * 1000;

struct DemoItem {
    const char *id;
    const char *name;
    const char *itemId;
    int count;
    const char *description;
    // Goes into the item without a null test, unlike typeId, so each row has to name a location.
    const char *locationId;
    const char *typeId; // none: no type
    bool important;     // tagged "demo-tag-important"
    int createdDaysAgo;
    int updatedDaysAgo;
};

const DemoItem kItems[] = {
    {"demo-item-laptop-charger", "Laptop Charger", "CHARGER-001", 1, "USB-C 65W laptop charger", "demo-label-office",
     "demo-label-electronics", false, 30, 2},
    {"demo-item-headphones", "Wireless Headphones", "HEADPHONES-001", 1, "Over-ear, noise cancelling", "demo-label-office",
     "demo-label-electronics", true, 60, 5},
    {"demo-item-important-docs", "Important Documents", "DOCS-001", 1, "Passport, insurance papers, certificates",
     "demo-label-office", "demo-label-documents", true, 90, 1},
    {"demo-item-battery-pack", "AA Batteries", "BATTERY-001", 8, "Rechargeable batteries for remotes", "demo-label-kitchen",
     "demo-label-electronics", false, 14, 7},
    {"demo-item-toolbox", "Toolbox", "TOOLS-001", 1, "Complete toolkit with screwdrivers, wrench, pliers", "demo-label-garage",
     nullptr, false, 120, 10},
};

bool containsLower(const std::optional<QString> &text, const QString &query)
{
    return text && text->toLower().contains(query);
}

bool hasEntries(const std::optional<QStringList> &list)
{
    return list && !list->isEmpty();
}

} // namespace

// The first call fixes the moment. Both builders read it, so an item's age in days is measured
// from the same instant that stamps the labels.
const foundation::DateTime &DemoTourData::_now()
{
    static const foundation::DateTime now = foundation::Clock::system()->now();
    return now;
}

QList<Label> DemoTourData::getLabels()
{
    const foundation::DateTime &now = _now();
    const DemoColours &c = colours();
    const auto label = [&](const char *id, LabelType type, const char *name, int icon, const QString &colour) {
        return Label{.id = QString::fromLatin1(id), .type = type, .iconCode = icon, .iconBackgroundColor = colour,
                     .name = QString::fromLatin1(name), .parentId = std::nullopt, .organizationId = organizationId,
                     .createdAt = now, .updatedAt = now};
    };
    return {
        label("demo-label-kitchen", LabelType::location, "Kitchen", 58283, c._orange),
        label("demo-label-office", LabelType::location, "Office", 57812, c._blue),
        label("demo-label-garage", LabelType::location, "Garage", 58055, c._green),
        label("demo-label-electronics", LabelType::type, "Electronics", 57833, c._purple),
        label("demo-label-documents", LabelType::type, "Documents", 57884, c._blue),
        label("demo-tag-important", LabelType::tag, "Important", 58807, c._orange),
    };
}

QList<ItemWithLabels> DemoTourData::getItemsWithLabels()
{
    QHash<QString, Label> labels;
    for (const Label &label : getLabels())
        labels.insert(label.id, label);
    const auto labelOf = [&](const std::optional<QString> &id) -> std::optional<Label> {
        // Without this test QHash::value would answer an unknown id with a default-made label;
        // here the item just has no label.
        if (!id || !labels.contains(*id))
            return std::nullopt;
        return labels.value(*id);
    };
    const foundation::DateTime &now = _now();
    QList<ItemWithLabels> result;
    for (const DemoItem &d : kItems) {
        // Only the toolbox row has a null type, so it ends up with neither a type id nor a type
        // label.
        const std::optional<QString> typeId = d.typeId ? std::optional<QString>(QString::fromLatin1(d.typeId)) : std::nullopt;
        const Item item{.id = QString::fromLatin1(d.id), .name = QString::fromLatin1(d.name), .count = d.count,
                        .instancesType = ItemInstancesType::independent, .itemId = QString::fromLatin1(d.itemId),
                        .description = QString::fromLatin1(d.description), .expirationDate = std::nullopt,
                        .lastCheckinDatetime = std::nullopt, .locationId = QString::fromLatin1(d.locationId),
                        .typeId = typeId, .lastModifiedByUserId = std::nullopt, .lastPrintedAt = std::nullopt,
                        .lastPrintedCount = std::nullopt, .lastPrintedByUserId = std::nullopt,
                        .organizationId = organizationId, .createdAt = now.addMicroseconds(-d.createdDaysAgo * kMicrosPerDay),
                        .updatedAt = now.addMicroseconds(-d.updatedDaysAgo * kMicrosPerDay)};
        QList<Label> tags;
        // Looked up without a contains test, so this literal has to stay equal to the tag's id in
        // getLabels.
        if (d.important)
            tags.append(labels.value(QStringLiteral("demo-tag-important")));
        result.append(ItemWithLabels{.item = item, .location = labelOf(item.locationId), .type = labelOf(item.typeId),
                                     .tags = tags, .lastModifiedByUserName = std::nullopt,
                                     .lastModifiedByUserEmail = std::nullopt});
    }
    return result;
}

QList<ItemWithLabels> _filterDemoItems(const QList<ItemWithLabels> &items, const std::optional<ItemsFilter> &filter)
{
    if (!filter)
        return items;
    QList<ItemWithLabels> result = items;
    // Removes in place whatever fails the predicate, so successive calls combine as AND and the
    // remaining items keep their order. The electronics type together with the important tag
    // leaves only the headphones.
    const auto keep = [&result](auto predicate) { result.removeIf([&](const ItemWithLabels &e) { return !predicate(e); }); };
    // One matching field is enough. "charge" finds the laptop charger by its name and the
    // batteries by "Rechargeable" in their description; "Office" finds the three items stored
    // there.
    if (filter->searchQuery && !filter->searchQuery->isEmpty()) {
        const QString query = filter->searchQuery->toLower();
        keep([&](const ItemWithLabels &e) {
            return e.item.name.toLower().contains(query) || containsLower(e.item.description, query)
                || (e.location && e.location->name.toLower().contains(query))
                || (e.type && e.type->name.toLower().contains(query));
        });
    }
    // An absent list and an empty one both mean no restriction. Once a list has entries, an item
    // without the matching id is dropped, as the toolbox is by any type filter.
    if (hasEntries(filter->locationIds))
        keep([&](const ItemWithLabels &e) { return e.item.locationId && filter->locationIds->contains(*e.item.locationId); });
    if (hasEntries(filter->typeIds))
        keep([&](const ItemWithLabels &e) { return e.item.typeId && filter->typeIds->contains(*e.item.typeId); });
    if (hasEntries(filter->tagIds)) {
        // Several tag ids combine as OR: an item stays if it carries at least one of them.
        keep([&](const ItemWithLabels &e) {
            return std::any_of(e.tags.cbegin(), e.tags.cend(), [&](const Label &t) { return filter->tagIds->contains(t.id); });
        });
    }
    return result;
}

} // namespace tovrik

// The statistics over the items' labels: the location, type and tag distributions, the items
// missing labels and the summary counts.

#include "tovrik/infrastructure/repositories/statistics_calculations.h"

#include <QHash>

#include <algorithm>

namespace tovrik {

namespace {

// The position of each label of one type in `labels`' order (by name), and those labels.
struct LabelsOfType {
    // Pointers into the list given to the constructor, which must outlive this object and stay
    // unmodified.
    QList<const Label *> labels;
    QHash<QString, qsizetype> positions;

    LabelsOfType(const QList<Label> &all, LabelType type)
    {
        for (const Label &label : all) {
            if (label.type != type)
                continue;
            // The size before the append is the index the label is about to get: the third label
            // of the type gets position 2. Swapping the two lines would shift every position by
            // one.
            positions.insert(label.id, labels.size());
            labels.append(&label);
        }
    }

    // The position of the label `id` names, or -1.
    qsizetype positionOf(const QString &id) const { return positions.value(id, -1); }
    // A null id gives -1 just as an id that is unknown or belongs to a label of another type does,
    // so callers handle all of these as having no label.
    qsizetype positionOf(const std::optional<QString> &id) const { return id ? positionOf(*id) : -1; }
};

// In pieces mode a shared item with count 5 weighs 5; in any other mode, or with another instances
// type, it weighs 1.
qint64 weightOf(const ItemFacts &item, CountMode mode)
{
    return mode == CountMode::pieces && item.instancesType == ItemInstancesType::shared ? item.count : 1;
}

// The existing tags of an item, as positions, each once.
QList<qsizetype> tagsOf(const ItemFacts &item, const LabelsOfType &tags)
{
    QList<qsizetype> found;
    for (const QString &id : item.tagIds) {
        const qsizetype position = tags.positionOf(id);
        // Without the second test, a tag id listed twice on an item would add its weight and its
        // id twice.
        if (position >= 0 && !found.contains(position))
            found.append(position);
    }
    return found;
}

} // namespace

LabelDistribution computeLabelDistribution(LabelType type, CountMode mode, const QList<Label> &labels, const QList<ItemFacts> &items)
{
    // counts and ids run parallel to ofType.labels, so one position addresses all three.
    const LabelsOfType ofType(labels, type);
    QList<qint64> counts(ofType.labels.size(), 0);
    QList<QStringList> ids(ofType.labels.size());
    qint64 withoutCount = 0;
    QStringList withoutIds;
    for (const ItemFacts &item : items) {
        const qint64 weight = weightOf(item, mode);
        // An item counts in full under each of its tags: one with three tags adds its weight three
        // times, so the points can sum to more than the items do. An item without an existing tag
        // adds nothing.
        if (type == LabelType::tag) {
            for (const qsizetype tag : tagsOf(item, ofType)) {
                counts[tag] += weight;
                ids[tag].append(item.id);
            }
            continue;
        }
        const qsizetype position = ofType.positionOf(type == LabelType::location ? item.locationId : item.typeId);
        if (position < 0) {
            withoutCount += weight;
            withoutIds.append(item.id);
            continue;
        }
        counts[position] += weight;
        ids[position].append(item.id);
    }

    QList<LabelDistributionPoint> points;
    for (qsizetype l = 0; l < ofType.labels.size(); ++l) {
        // Tests the ids rather than the count, so a label whose only item is shared with count 0
        // still gets its point in pieces mode.
        if (ids.at(l).isEmpty())
            continue;
        const Label &label = *ofType.labels.at(l);
        points.append(LabelDistributionPoint{.id = label.id, .name = label.name, .count = counts.at(l), .itemIds = ids.at(l),
                                             .iconCode = label.iconCode, .iconBackgroundColor = label.iconBackgroundColor});
    }
    // Tags have no point of the items without one.
    if (type != LabelType::tag && !withoutIds.isEmpty()) {
        // The point has no label behind it, so it carries a fixed id and name and no icon. It is
        // appended after the points of the labels.
        const bool location = type == LabelType::location;
        points.append(LabelDistributionPoint{.id = location ? QStringLiteral("no_location") : QStringLiteral("no_type"),
                                             .name = location ? QStringLiteral("No location") : QStringLiteral("No type"),
                                             .count = withoutCount, .itemIds = withoutIds, .iconCode = std::nullopt,
                                             .iconBackgroundColor = std::nullopt});
    }
    return LabelDistribution::fromPoints(std::move(points));
}

// An item can appear in several lists: missing location and type but having a tag puts it in the
// first two only, while one in the last list is in the other three as well. A reference to a label
// that does not exist, or is of the wrong type, counts as missing.
MissingLabelsStats computeMissingLabelsStats(const QList<ItemFacts> &items, const QList<Label> &labels)
{
    const LabelsOfType locations(labels, LabelType::location);
    const LabelsOfType types(labels, LabelType::type);
    const LabelsOfType tags(labels, LabelType::tag);
    QStringList noLocation, noType, noTags, noneAtAll;
    for (const ItemFacts &item : items) {
        const bool withoutLocation = locations.positionOf(item.locationId) < 0;
        const bool withoutType = types.positionOf(item.typeId) < 0;
        const bool withoutTags = std::none_of(item.tagIds.begin(), item.tagIds.end(),
                                              [&tags](const QString &id) { return tags.positionOf(id) >= 0; });
        if (withoutLocation)
            noLocation.append(item.id);
        if (withoutType)
            noType.append(item.id);
        if (withoutTags)
            noTags.append(item.id);
        if (withoutLocation && withoutType && withoutTags)
            noneAtAll.append(item.id);
    }
    return MissingLabelsStats{.missingLocationCount = noLocation.size(), .missingTypeCount = noType.size(),
                              .missingTagsCount = noTags.size(), .missingAllCount = noneAtAll.size(),
                              .missingLocationItemIds = noLocation, .missingTypeItemIds = noType,
                              .missingTagsItemIds = noTags, .missingAllItemIds = noneAtAll};
}

DashboardStats computeDashboardStats(const QList<ItemFacts> &items, const QList<Label> &labels)
{
    // Sums each item's count whatever its instances type, unlike the weights of the distribution
    // in pieces mode. An unshared item with count 5 adds 5 here and 1 there.
    qint64 totalCount = 0;
    for (const ItemFacts &item : items)
        totalCount += item.count;
    // Counts the labels that exist, whether or not an item uses them.
    const auto countOf = [&labels](LabelType type) {
        return qint64(std::count_if(labels.begin(), labels.end(), [type](const Label &label) { return label.type == type; }));
    };
    return DashboardStats{.totalItems = items.size(), .totalCount = totalCount, .locationCount = countOf(LabelType::location),
                          .typeCount = countOf(LabelType::type)};
}

} // namespace tovrik

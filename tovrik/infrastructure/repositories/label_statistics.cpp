// The statistics over the items' labels: the location, type and tag distributions, the items
// missing labels and the summary counts.

#include "tovrik/infrastructure/repositories/statistics_calculations.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tovrik {

namespace {

// The position of each label of one type in `labels`' order (by name).
QHash<QString, qsizetype> labelPositions(const QList<Label> &labels, LabelType type, QList<const Label *> &ofType)
{
    QHash<QString, qsizetype> positions;
    for (const Label &label : labels) {
        if (label.type != type)
            continue;
        positions.insert(label.id, ofType.size());
        ofType.append(&label);
    }
    return positions;
}

QSet<QString> labelIdsOf(const QList<Label> &labels, LabelType type)
{
    QSet<QString> ids;
    for (const Label &label : labels) {
        if (label.type == type)
            ids.insert(label.id);
    }
    return ids;
}

bool names(const std::optional<QString> &labelId, const QSet<QString> &existing)
{
    return labelId && existing.contains(*labelId);
}

qint64 weightOf(const ItemFacts &item, CountMode mode)
{
    return mode == CountMode::pieces && item.instancesType == ItemInstancesType::shared ? item.count : 1;
}

// The items of each label, as positions in `items` ascending (each item once).
QList<QList<qsizetype>> taggedItems(const QList<ItemFacts> &items, const QHash<QString, qsizetype> &tagPositions, qsizetype tagCount,
                                    const QList<ItemTagLink> &links)
{
    QHash<QString, qsizetype> itemPositions;
    itemPositions.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        itemPositions.insert(items.at(i).id, i);
    QList<QList<qsizetype>> byTag(tagCount);
    for (const ItemTagLink &link : links) {
        const auto tag = tagPositions.constFind(link.labelId);
        const auto item = itemPositions.constFind(link.itemId);
        if (tag != tagPositions.cend() && item != itemPositions.cend())
            byTag[*tag].append(*item);
    }
    for (QList<qsizetype> &positions : byTag) {
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    }
    return byTag;
}

LabelDistributionPoint labelPoint(const Label &label, qint64 count, QStringList itemIds)
{
    return LabelDistributionPoint{.id = label.id, .name = label.name, .count = count, .itemIds = std::move(itemIds),
                                  .iconCode = label.iconCode, .iconBackgroundColor = label.iconBackgroundColor};
}

} // namespace

LabelDistribution computeLabelDistribution(LabelType type, CountMode mode, const QList<Label> &labels, const QList<ItemFacts> &items,
                                           const QList<ItemTagLink> &links)
{
    QList<const Label *> ofType;
    const QHash<QString, qsizetype> positions = labelPositions(labels, type, ofType);
    QList<qint64> counts(ofType.size(), 0);
    QList<QStringList> ids(ofType.size());
    QList<LabelDistributionPoint> points;

    if (type == LabelType::tag) {
        const QList<QList<qsizetype>> byTag = taggedItems(items, positions, ofType.size(), links);
        for (qsizetype t = 0; t < byTag.size(); ++t) {
            for (const qsizetype i : byTag.at(t)) {
                counts[t] += weightOf(items.at(i), mode);
                ids[t].append(items.at(i).id);
            }
        }
    }

    qint64 withoutCount = 0;
    QStringList withoutIds;
    if (type != LabelType::tag) {
        for (const ItemFacts &item : items) {
            const std::optional<QString> &labelId = type == LabelType::location ? item.locationId : item.typeId;
            const auto found = labelId ? positions.constFind(*labelId) : positions.cend();
            if (found == positions.cend()) {
                withoutCount += weightOf(item, mode);
                withoutIds.append(item.id);
                continue;
            }
            counts[*found] += weightOf(item, mode);
            ids[*found].append(item.id);
        }
    }

    for (qsizetype l = 0; l < ofType.size(); ++l) {
        if (!ids.at(l).isEmpty())
            points.append(labelPoint(*ofType.at(l), counts.at(l), ids.at(l)));
    }
    if (type != LabelType::tag && !withoutIds.isEmpty()) {
        const bool location = type == LabelType::location;
        points.append(LabelDistributionPoint{.id = location ? QStringLiteral("no_location") : QStringLiteral("no_type"),
                                             .name = location ? QStringLiteral("No location") : QStringLiteral("No type"),
                                             .count = withoutCount, .itemIds = withoutIds, .iconCode = std::nullopt,
                                             .iconBackgroundColor = std::nullopt});
    }
    return LabelDistribution::fromPoints(std::move(points));
}

MissingLabelsStats computeMissingLabelsStats(const QList<ItemFacts> &items, const QList<Label> &labels, const QList<ItemTagLink> &links)
{
    const QSet<QString> locations = labelIdsOf(labels, LabelType::location);
    const QSet<QString> types = labelIdsOf(labels, LabelType::type);
    const QSet<QString> tags = labelIdsOf(labels, LabelType::tag);
    QSet<QString> tagged;
    for (const ItemTagLink &link : links) {
        if (tags.contains(link.labelId))
            tagged.insert(link.itemId);
    }
    QStringList noLocation, noType, noTags, noneAtAll;
    for (const ItemFacts &item : items) {
        const bool withoutLocation = !names(item.locationId, locations);
        const bool withoutType = !names(item.typeId, types);
        const bool withoutTags = !tagged.contains(item.id);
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
    qint64 totalCount = 0;
    for (const ItemFacts &item : items)
        totalCount += item.count;
    const auto countOf = [&labels](LabelType type) {
        return qint64(std::count_if(labels.begin(), labels.end(), [type](const Label &label) { return label.type == type; }));
    };
    return DashboardStats{.totalItems = items.size(), .totalCount = totalCount, .locationCount = countOf(LabelType::location),
                          .typeCount = countOf(LabelType::type)};
}

} // namespace tovrik

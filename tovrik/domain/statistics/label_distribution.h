#pragma once

#include "tovrik/domain/value/record.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace tovrik {

// One label of a location, type or tag distribution, or the point of the items without a
// location ("no_location", "No location") or type ("no_type", "No type"), which has no icon.
struct LabelDistributionPoint {
    QString id;
    QString name;
    qint64 count;        // items, or pieces in pieces mode
    QStringList itemIds; // one entry per item whatever the count mode
    std::optional<int> iconCode;
    std::optional<QString> iconBackgroundColor; // "#AARRGGBB"

    static constexpr const char *typeName = "LabelDistributionPoint";
    static constexpr std::array<const char *, 6> fieldNames{"id",      "name",     "count",
                                                            "itemIds", "iconCode", "iconBackgroundColor"};
    auto fields() const { return std::tie(id, name, count, itemIds, iconCode, iconBackgroundColor); }
    friend bool operator==(const LabelDistributionPoint &, const LabelDistributionPoint &) = default;
    TOVRIK_RECORD(LabelDistributionPoint)
};

// One whole distribution: its points, highest count first, and their summary.
struct LabelDistribution {
    QList<LabelDistributionPoint> points;
    qint64 maxCount;   // the first point's count; 0 without points
    double avgCount;   // totalItems / number of points; 0 without points
    qint64 totalItems; // the sum of the points' counts (an item with two tags counts twice)

    // The distribution of these points: sorted by count, highest first, points of equal count
    // keeping their order, with the summary computed from them.
    static LabelDistribution fromPoints(QList<LabelDistributionPoint> points);

    static constexpr const char *typeName = "LabelDistribution";
    static constexpr std::array<const char *, 4> fieldNames{"points", "maxCount", "avgCount", "totalItems"};
    auto fields() const { return std::tie(points, maxCount, avgCount, totalItems); }
    friend bool operator==(const LabelDistribution &, const LabelDistribution &) = default;
    TOVRIK_RECORD(LabelDistribution)
};

} // namespace tovrik

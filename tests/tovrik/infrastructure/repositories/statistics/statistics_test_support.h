/*
 * Builds fully filled domain records from a few arguments, so that a statistics test spells out
 * just the fields it depends on. The builders share no state and fix the remaining fields to
 * neutral values. The printing template sits in the namespace of the record types because gtest
 * finds it there by argument-dependent lookup.
 */
#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/statistics/changelog_facts.h"
#include "tovrik/domain/statistics/item_facts.h"
#include "tovrik/domain/value/record.h"

#include "support/qt_printers.h"

#include <ostream>

namespace tovrik {

// Records in failure messages by their text form.
template <DomainRecord R>
void PrintTo(const R &record, std::ostream *os)
{
    *os << record.toString().toStdString();
}

} // namespace tovrik

namespace statistics_test {

using foundation::DateTime;
using namespace tovrik;

// Missing parts mean midnight in the local time zone, so `local(2025, 1, 1)` is a day boundary
// where the test runs, not necessarily one in UTC.
inline DateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime::fromLocalParts(y, mo, d, h, mi, s);
}

// An independent item of count 1 without dates or labels, created and updated at `created`.
inline ItemFacts facts(const QString &id, const DateTime &created = local(2025, 1, 1))
{
    return ItemFacts{.id = id, .count = 1, .instancesType = ItemInstancesType::independent, .expirationDate = std::nullopt,
                     .lastCheckinDatetime = std::nullopt, .lastPrintedAt = std::nullopt, .createdAt = created, .updatedAt = created,
                     .locationId = std::nullopt, .typeId = std::nullopt, .tagIds = {}};
}

// Both timestamps are a fixed UTC moment, unlike the local default of `facts`.
inline Label label(const QString &id, LabelType type, const QString &name, const std::optional<QString> &parent = std::nullopt)
{
    const DateTime t = DateTime::fromUtcParts(2025, 1, 1);
    return Label{.id = id, .type = type, .iconCode = 0xE316, .iconBackgroundColor = QStringLiteral("#ff2196f3"), .name = name,
                 .parentId = parent, .organizationId = QString(), .createdAt = t, .updatedAt = t};
}

// The element type is fixed to item. To give a user name without a user id, pass nullopt for the
// id.
inline ChangelogFacts entry(ChangelogModificationType type, const QString &elementId, const DateTime &at,
                            const std::optional<QString> &userId = std::nullopt, const std::optional<QString> &userName = std::nullopt)
{
    return ChangelogFacts{.elementType = ChangelogElementType::item, .elementId = elementId, .modificationType = type,
                          .userId = userId, .userName = userName, .createdAt = at};
}

// The counts of bucket points, in their order.
template <typename Point>
QList<qint64> countsOf(const QList<Point> &points)
{
    // Keeping the order lets one comparison check a whole series, including its zero buckets.
    QList<qint64> counts;
    for (const Point &point : points)
        counts.append(point.count);
    return counts;
}

} // namespace statistics_test

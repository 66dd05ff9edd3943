/*
 * Builds the sample records the domain tests share and teaches GoogleTest to print domain records.
 * The builders return fixed field values, so tests can rely on them and vary only what they pass
 * in. `PrintTo` stands in namespace `tovrik` because GoogleTest finds it by argument-dependent
 * lookup, that is, in the namespace of the printed type.
 */
#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/entities/label.h"

#include "foundation/date_time.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Shared builders of the domain tests.
namespace domain_test {

using foundation::DateTime;

// Parts left out are zero: `local(2024, 5, 1, 8, 15)` is 08:15:00 local time, so the matching UTC
// instant depends on the machine's time zone.
inline DateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0)
{
    return DateTime::fromLocalParts(y, mo, d, h, mi, s, us);
}

inline tovrik::Item sampleItem()
{
    return tovrik::Item{
        .id = QStringLiteral("5b1c7c1e-0c39-4c55-9d0b-2a9a0f6b1f00"),
        .name = QStringLiteral("Drill"),
        .count = 1,
        .instancesType = tovrik::ItemInstancesType::independent,
        .itemId = QStringLiteral("drill-1-ab"),
        .description = QStringLiteral("Cordless"),
        .expirationDate = std::nullopt,
        .lastCheckinDatetime = std::nullopt,
        .locationId = QStringLiteral("loc-1"),
        .typeId = std::nullopt,
        .lastModifiedByUserId = std::nullopt,
        .lastPrintedAt = std::nullopt,
        .lastPrintedCount = std::nullopt,
        .lastPrintedByUserId = std::nullopt,
        .organizationId = QString(),
        .createdAt = local(2024, 5, 1, 8, 15),
        .updatedAt = local(2024, 5, 1, 8, 15),
    };
}

// By default a tag without a parent; only the id, name, type and parent vary, so two labels with
// the same arguments have the same contents.
inline tovrik::Label sampleLabel(const QString &id, const QString &name,
                                 tovrik::LabelType type = tovrik::LabelType::tag,
                                 std::optional<QString> parentId = std::nullopt)
{
    return tovrik::Label{
        .id = id,
        .type = type,
        .iconCode = 0xE1B0,
        .iconBackgroundColor = QStringLiteral("#ff42af8b"),
        .name = name,
        .parentId = std::move(parentId),
        .organizationId = QString(),
        .createdAt = local(2024, 1, 2),
        .updatedAt = local(2024, 1, 2),
    };
}

} // namespace domain_test

namespace tovrik {
// Test failures show records in their text form.
template <DomainRecord R>
void PrintTo(const R &record, std::ostream *os)
{
    *os << record.toString().toStdString();
}
} // namespace tovrik

#pragma once

// The statistics register: the items register of bench_register.h with its items created over the
// last two years (a fifth of them shared, two thirds verified, half printed), plus 500,000 change
// entries over those two years by 20 users (every 17th about a label, every 11th a printing),
// newest last, in local-only mode.

#include "tovrik/infrastructure/mappers/stored_values.h"

#include "bench_register.h"

namespace bench {

constexpr int kChangelogEntries = 500000;
constexpr int kChangelogUsers = 20;

// `instant` as the application stores dates.
inline QVariant storedInstant(const foundation::DateTime &instant)
{
    return tovrik::storedDate(instant.toUtc());
}

// Fills the database with the statistics register, dated back from `now` (or with a register as
// long as a fraction of it: `items` items and `changes` entries over the same two years).
inline void fillChangelogRegister(const tovrik::PowerSyncDatabasePtr &database, const foundation::DateTime &now, int items = kItems,
                                  int changes = kChangelogEntries)
{
    constexpr std::int64_t day = foundation::DateTime::kMicrosPerDay;
    const auto daysAgo = [now](double days) { return now.addMicroseconds(-std::int64_t(days * double(day))); };
    const ItemColumns columns{
        {"count", "instancesType", "createdAt", "updatedAt", "lastCheckinDatetime", "lastPrintedAt"},
        [daysAgo, items](int i) {
            const double age = 730.0 * double(items - i) / items;
            return QVariantList{i % 5 ? i % 13 : 3 + i % 60, i % 5 ? "independent" : "shared", storedInstant(daysAgo(age)),
                                storedInstant(daysAgo(age / 2)), i % 3 ? storedInstant(daysAgo(double(i % 400))) : QVariant(),
                                i % 2 ? storedInstant(daysAgo(double(i % 250) + 0.5)) : QVariant()};
        }};
    database->writeTransaction([&columns, items](replivo::SqliteConnection &c) { fillRegister(c, items, columns); }).waitForFinished();
    static const char *const kTypes[] = {"update", "update", "update", "update", "update", "update",
                                         "create", "verification", "verification", "delete", "printing"};
    QList<QVariantList> entries;
    entries.reserve(changes);
    for (int e = 0; e < changes; ++e) {
        const QString type = kTypes[e % 11];
        const bool printing = type == "printing";
        const QString at = storedInstant(daysAgo(730.0 * double(changes - e) / changes)).toString();
        entries.append({QStringLiteral("entry-%1").arg(e),
                        printing ? R"({"totalLabels":{"newValue":"3"}})" : R"({"count":{"oldValue":"1","newValue":"2"}})",
                        e % 17 ? "item" : "label", printing ? QString() : itemIdOf((e * 7919) % items), type,
                        QStringLiteral("user-%1").arg(e % kChangelogUsers), QStringLiteral("User %1").arg(e % kChangelogUsers), at, at});
    }
    database
        ->writeTransaction([&entries](replivo::SqliteConnection &c) {
            c.executeBatch("INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, userId, userName, "
                           "organizationId, createdAt, updatedAt) VALUES (?, ?, ?, ?, 'data', ?, ?, ?, '', ?, ?)",
                           entries);
        })
        .waitForFinished();
}

} // namespace bench

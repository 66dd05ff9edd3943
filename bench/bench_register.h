#pragma once

// The benchmarks' register: 100,000 items with a location tree, types and tags, in local-only mode
// (every row's organisation is the empty text), in a database of a temporary directory.

#include "tovrik/domain/entities/organization.h"
#include "tovrik/domain/repositories/organization_repository.h"
#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/repositories/organization_scoped_repository_base.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"

#include <QTemporaryDir>

#include <functional>

namespace bench {

constexpr int kItems = 100000;
inline const QStringList kWords = {"drill", "hammer", "cable", "screw", "lamp", "paper", "glue", "chair", "table", "brush"};

class NoOrganizations : public tovrik::OrganizationRepository {
public:
    QFuture<bool> exists(const QString &) const override { return tovrik::readyFuture(false); }
    foundation::Stream<QList<tovrik::Organization>> watchOrganizations() const override { return {}; }
    foundation::Stream<std::optional<tovrik::Organization>> watchOrganizationById(const QString &) const override { return {}; }
    QFuture<tovrik::StoredTemplateRows> storedTemplateRows(const QString &) const override { return tovrik::readyFuture(tovrik::StoredTemplateRows{}); }
};

inline foundation::LoggerPtr quietLogger()
{
    foundation::LoggerSettings quiet;
    quiet.useConsoleLogs = false;
    quiet.enabled = false;
    return std::make_shared<foundation::Logger>(quiet);
}

// The id of generated item `i`.
inline QString itemIdOf(int i)
{
    return QStringLiteral("item-%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Columns of the generated items to set otherwise: their names (a name of the base columns
// replaces its value, any other adds a column) and their values for item `i`.
struct ItemColumns {
    QStringList names;
    std::function<QVariantList(int)> values;
};

// 10 buildings of 10 rooms of 5 shelves (560 locations), 20 types and 30 tags.
inline void fillLabels(replivo::SqliteConnection &c)
{
    const QString label = "INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, "
                          "createdAt, updatedAt) VALUES (?, ?, 0, '#ff000000', ?, ?, '', '2026-01-01T00:00:00.000Z', "
                          "'2026-01-01T00:00:00.000Z')";
    for (int b = 0; b < 10; ++b) {
        c.execute(label, {QString("b%1").arg(b), "location", QString("Building %1").arg(b), QVariant()});
        for (int r = 0; r < 10; ++r) {
            c.execute(label, {QString("b%1r%2").arg(b).arg(r), "location", QString("Room %1-%2").arg(b).arg(r), QString("b%1").arg(b)});
            for (int s = 0; s < 5; ++s)
                c.execute(label, {QString("b%1r%2s%3").arg(b).arg(r).arg(s), "location", QString("Shelf %1-%2-%3").arg(b).arg(r).arg(s),
                                  QString("b%1r%2").arg(b).arg(r)});
        }
    }
    for (int t = 0; t < 20; ++t)
        c.execute(label, {QString("t%1").arg(t), "type", QString("Type %1").arg(t), QVariant()});
    for (int g = 0; g < 30; ++g)
        c.execute(label, {QString("g%1").arg(g), "tag", QString("Tag %1").arg(g), QVariant()});
}

// `items` items of the labels of fillLabels, each on a shelf, of a type and with one tag.
inline void fillItems(replivo::SqliteConnection &c, int items = kItems, const ItemColumns &changed = {})
{
    QStringList columns{"id", "name", "count", "instancesType", "itemId", "description", "expirationDate", "locationId", "typeId",
                        "organizationId", "createdAt", "updatedAt"};
    QList<qsizetype> positions;
    for (const QString &name : changed.names) {
        if (!columns.contains(name))
            columns.append(name);
        positions.append(columns.indexOf(name));
    }
    QList<QVariantList> rows;
    QList<QVariantList> links;
    for (int i = 0; i < items; ++i) {
        const QString id = itemIdOf(i);
        const QString location = QString("b%1r%2s%3").arg(i % 10).arg((i / 10) % 10).arg((i / 100) % 5);
        QVariantList row{id, kWords[i % kWords.size()] + " " + kWords[(i / 7) % kWords.size()] + " " + QString::number(i), i % 13,
                         "independent", QStringLiteral("C%1").arg(i, 6, 36, QLatin1Char('0')).toUpper(), "Item number " + QString::number(i),
                         i % 3 ? QVariant(QString("2026-%1-10T10:00:00.000Z").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))) : QVariant(),
                         location, QString("t%1").arg(i % 20), "", "2026-01-01T00:00:00.000Z",
                         QString("2026-01-%1T00:00:00.000 +01:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))};
        row.resize(columns.size());
        if (changed.values) {
            const QVariantList values = changed.values(i);
            for (qsizetype k = 0; k < positions.size(); ++k)
                row[positions[k]] = values.at(k);
        }
        rows.append(row);
        links.append({QStringLiteral("link-%1").arg(i), id, QString("g%1").arg(i % 30)});
    }
    c.executeBatch(QStringLiteral("INSERT INTO items (%1) VALUES (%2)").arg(columns.join(", "), QStringList(columns.size(), QStringLiteral("?")).join(u',')), rows);
    c.executeBatch("INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) VALUES (?, ?, ?, '', '', '')",
                   links);
}

// The labels of fillLabels and `items` items of fillItems.
inline void fillRegister(replivo::SqliteConnection &c, int items = kItems, const ItemColumns &changed = {})
{
    fillLabels(c);
    fillItems(c, items, changed);
}

// A local-only database at `path`, opened.
inline tovrik::PowerSyncDatabasePtr openRegisterDatabase(const QString &path, const foundation::LoggerPtr &logger)
{
    auto database = tovrik::initPowerSyncAt(path, false, logger).result();
    tovrik::AppDatabase(database).opened().waitForFinished();
    return database;
}

} // namespace bench

// The narrow reads of the dashboard's statistics: the few columns they use of items, item-label
// links and change entries, re-read whenever their table changes. Rows become records on the
// database's reader thread; the statistics are computed from them elsewhere.

#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"
#include "tovrik/infrastructure/repositories/stored_date_bounds.h"

#include "tovrik/infrastructure/mappers/stored_values.h"

#include "tovrik/domain/value/enum_names.h"

#include <algorithm>

namespace tovrik {

using foundation::DateTime;
using foundation::Stream;

namespace {

// Newest first by the instant; rows of one instant keep the order they were read in.
template <typename T>
void sortNewestCreatedFirst(QList<T> &records)
{
    std::stable_sort(records.begin(), records.end(), [](const T &a, const T &b) { return a.createdAt > b.createdAt; });
}

QList<ItemFacts> itemFactsOf(const replivo::ResultSet &rows)
{
    QList<ItemFacts> facts;
    facts.reserve(rows.size());
    for (const replivo::Row &row : rows) {
        facts.append(ItemFacts{
            .id = row.at(0).toString(),
            .count = row.at(1).toLongLong(),
            .instancesType = enumFromName<ItemInstancesType>(row.at(2).toString()).value_or(ItemInstancesType::independent),
            .expirationDate = readDate(row.at(3)),
            .lastCheckinDatetime = readDate(row.at(4)),
            .lastPrintedAt = readDate(row.at(5)),
            .createdAt = readRequiredDate(row.at(6)),
            .updatedAt = readRequiredDate(row.at(7)),
            .locationId = readText(row.at(8)),
            .typeId = readText(row.at(9)),
        });
    }
    sortNewestCreatedFirst(facts);
    return facts;
}

// Only entries inside [from, until): the statement's date condition is a widened pre-filter.
QList<ChangelogFacts> changelogFactsOf(const replivo::ResultSet &rows, const DateTime &from, const std::optional<DateTime> &until)
{
    QList<ChangelogFacts> facts;
    facts.reserve(rows.size());
    for (const replivo::Row &row : rows) {
        const DateTime createdAt = readRequiredDate(row.at(5));
        if (createdAt < from || (until && createdAt >= *until))
            continue;
        facts.append(ChangelogFacts{
            // An element type this version does not know is not an item.
            .elementType = enumFromName<ChangelogElementType>(row.at(0).toString()).value_or(ChangelogElementType::label),
            .elementId = row.at(1).toString(),
            .modificationType =
                enumFromName<ChangelogModificationType>(row.at(2).toString()).value_or(ChangelogModificationType::update),
            .userId = readText(row.at(3)),
            .userName = readText(row.at(4)),
            .createdAt = createdAt,
        });
    }
    sortNewestCreatedFirst(facts);
    return facts;
}

} // namespace

Stream<QList<ItemFacts>> ItemsRepositoryImpl::watchItemFacts() const
{
    logger()->debug(QStringLiteral("ItemsRepository.watchItemFacts(orgId: %1)").arg(organizationId()));
    if (!canRead(QStringLiteral("ItemsRepository.watchItemFacts")))
        return emitOnce(QList<ItemFacts>());
    QString sql = QStringLiteral("SELECT id, count, instancesType, expirationDate, lastCheckinDatetime, lastPrintedAt, createdAt, "
                                 "updatedAt, locationId, typeId FROM items");
    QVariantList parameters;
    // As the items query: a local-only register holds one organisation's items whatever they carry.
    if (!isLocalOnly()) {
        sql += QStringLiteral(" WHERE organizationId = ?");
        parameters.append(organizationId());
    }
    const auto database = this->database();
    const auto logger = this->logger();
    return watchQuery<QList<ItemFacts>>(database, {QStringLiteral("items")}, [database, logger, sql, parameters] {
        return database->getAll(sql, parameters).then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
            logger->debug(QStringLiteral("ItemsRepository.watchItemFacts: %1 items").arg(rows.size()));
            return itemFactsOf(rows);
        });
    });
}

Stream<QList<ItemTagLink>> ItemsLabelsRepositoryImpl::watchItemTagLinks() const
{
    logger()->debug(QStringLiteral("ItemsLabelsRepository.watchItemTagLinks(orgId: %1)").arg(organizationId()));
    if (!canRead(QStringLiteral("ItemsLabelsRepository.watchItemTagLinks")))
        return emitOnce(QList<ItemTagLink>());
    const auto database = this->database();
    const auto logger = this->logger();
    const QString orgId = organizationId();
    return watchQuery<QList<ItemTagLink>>(database, {QStringLiteral("items_labels")}, [database, logger, orgId] {
        return database->getAll(QStringLiteral("SELECT itemId, labelId FROM items_labels WHERE organizationId = ?"), {orgId})
            .then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
                QList<ItemTagLink> links;
                links.reserve(rows.size());
                for (const replivo::Row &row : rows)
                    links.append(ItemTagLink{.itemId = row.at(0).toString(), .labelId = row.at(1).toString()});
                logger->debug(QStringLiteral("ItemsLabelsRepository.watchItemTagLinks: %1 links").arg(links.size()));
                return links;
            });
    });
}

Stream<QList<ChangelogFacts>> ChangelogRepositoryImpl::watchChangelogFacts(const DateTime &from, const std::optional<DateTime> &until) const
{
    logger()->debug(QStringLiteral("ChangelogRepository.watchChangelogFacts(from: %1, until: %2)")
                        .arg(from.toText(), until ? until->toText() : QStringLiteral("null")));
    if (!canRead(QStringLiteral("ChangelogRepository.watchChangelogFacts")))
        return emitOnce(QList<ChangelogFacts>());
    const StoredDateCondition range = storedDateRange(QStringLiteral("createdAt"), from, until);
    QVariantList parameters{organizationId()};
    parameters.append(range.parameters);
    // Most registers hold one organisation, whose index would find every entry: the date range's
    // index is the one to search.
    const QString sql = QStringLiteral("SELECT elementType, elementId, modificationType, userId, userName, createdAt FROM changelog "
                                       "WHERE +organizationId = ? AND ") + range.sql;
    const auto logger = this->logger();
    return m_database->watchCustomSelect(sql, parameters, {QStringLiteral("changelog")})
        .map([logger, from, until](const replivo::ResultSet &rows) {
            QList<ChangelogFacts> facts = changelogFactsOf(rows, from, until);
            logger->debug(QStringLiteral("ChangelogRepository.watchChangelogFacts: %1 entries").arg(facts.size()));
            return facts;
        });
}

} // namespace tovrik

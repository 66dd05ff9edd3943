// The narrow reads of the dashboard's statistics: the few columns they use of items with the ids
// of their labels, and of change entries, re-read whenever a table they read changes. Rows become
// records on the database's reader thread; the statistics are computed from them elsewhere.

#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"
#include "tovrik/infrastructure/repositories/stored_date_bounds.h"

#include "tovrik/infrastructure/mappers/stored_values.h"

#include "tovrik/domain/value/enum_names.h"

#include <QHash>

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

// The one shared copy of each distinct text: label ids repeat across many items, and the
// statistics look each one up, so the lookups then read the same few texts.
class Interned {
public:
    QString operator()(const QString &text)
    {
        QString &kept = m_texts[text];
        if (kept.isNull())
            kept = text;
        return kept;
    }

private:
    QHash<QString, QString> m_texts;
};

// The separator of the tag ids in one column (no id holds it).
constexpr char16_t kTagIdSeparator = u'\x1f';

QList<ItemFacts> itemFactsOf(const replivo::ResultSet &rows)
{
    QList<ItemFacts> facts;
    facts.reserve(rows.size());
    Interned labelId;
    const auto optionalId = [&labelId](const QVariant &value) {
        return value.isNull() ? std::nullopt : std::optional<QString>(labelId(value.toString()));
    };
    for (const replivo::Row &row : rows) {
        QStringList tagIds;
        if (const QVariant links = row.at(10); !links.isNull()) {
            for (const QString &id : links.toString().split(kTagIdSeparator))
                tagIds.append(labelId(id));
        }
        facts.append(ItemFacts{
            .id = row.at(0).toString(),
            .count = row.at(1).toLongLong(),
            .instancesType = enumFromName<ItemInstancesType>(row.at(2).toString()).value_or(ItemInstancesType::independent),
            .expirationDate = readDate(row.at(3)),
            .lastCheckinDatetime = readDate(row.at(4)),
            .lastPrintedAt = readDate(row.at(5)),
            .createdAt = readRequiredDate(row.at(6)),
            .updatedAt = readRequiredDate(row.at(7)),
            .locationId = optionalId(row.at(8)),
            .typeId = optionalId(row.at(9)),
            .tagIds = tagIds,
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

Stream<QList<ItemFacts>> ItemsLabelsRepositoryImpl::watchItemFacts() const
{
    logger()->debug(QStringLiteral("ItemsLabelsRepository.watchItemFacts(orgId: %1)").arg(organizationId()));
    if (!canRead(QStringLiteral("ItemsLabelsRepository.watchItemFacts")))
        return emitOnce(QList<ItemFacts>());
    QVariantList parameters;
    // The links are found by item: the organisation's index would hand every link to every item.
    QString links = QStringLiteral("SELECT group_concat(labelId, char(31)) FROM items_labels WHERE items_labels.itemId = items.id");
    QString sql = QStringLiteral("SELECT id, count, instancesType, expirationDate, lastCheckinDatetime, lastPrintedAt, createdAt, "
                                 "updatedAt, locationId, typeId, (%1) FROM items");
    // As the items query: a local-only register holds one organisation's items whatever they carry.
    if (!isLocalOnly()) {
        links += QStringLiteral(" AND +items_labels.organizationId = ?");
        sql += QStringLiteral(" WHERE items.organizationId = ?");
        parameters = {organizationId(), organizationId()};
    }
    sql = sql.arg(links);
    const auto database = this->database();
    const auto logger = this->logger();
    return watchQuery<QList<ItemFacts>>(database, {QStringLiteral("items"), QStringLiteral("items_labels")},
                                        [database, logger, sql, parameters] {
        return database->getAll(sql, parameters).then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
            logger->debug(QStringLiteral("ItemsLabelsRepository.watchItemFacts: %1 items").arg(rows.size()));
            return itemFactsOf(rows);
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

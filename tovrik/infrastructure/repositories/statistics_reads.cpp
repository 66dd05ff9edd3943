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
#include <QSet>

#include <mutex>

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

// The rows of one watch already reported as unreadable: each is logged once however often the
// statistics are read again. Reads run on reader threads.
class ReportedRows {
public:
    explicit ReportedRows(foundation::LoggerPtr logger) : m_logger(std::move(logger)) {}
    void report(const QString &what, const QString &id)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_ids.contains(id))
                return;
            m_ids.insert(id);
        }
        m_logger->warning(QStringLiteral("Statistics: %1 %2 has an unreadable date; left out of the statistics that need it").arg(what, id));
    }

private:
    foundation::LoggerPtr m_logger;
    std::mutex m_mutex;
    QSet<QString> m_ids;
};

// A stored date, or none when it does not read, noting which in `unreadable`.
std::optional<DateTime> tolerantDate(const QVariant &value, ItemFacts::Unreadable which, std::uint8_t &unreadable)
{
    try {
        return readDate(value);
    } catch (const std::invalid_argument &) {
        unreadable |= which;
        return std::nullopt;
    }
}

// The separator of the tag ids in one column (no id holds it).
constexpr char16_t kTagIdSeparator = u'\x1f';

QList<ItemFacts> itemFactsOf(const replivo::ResultSet &rows, ReportedRows &reported)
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
        std::uint8_t unreadable = 0;
        facts.append(ItemFacts{
            .id = row.at(0).toString(),
            .count = row.at(1).toLongLong(),
            .instancesType = enumFromName<ItemInstancesType>(row.at(2).toString()).value_or(ItemInstancesType::independent),
            .expirationDate = tolerantDate(row.at(3), ItemFacts::expirationDateUnreadable, unreadable),
            .lastCheckinDatetime = tolerantDate(row.at(4), ItemFacts::lastCheckinUnreadable, unreadable),
            .lastPrintedAt = tolerantDate(row.at(5), ItemFacts::lastPrintedUnreadable, unreadable),
            .createdAt = tolerantDate(row.at(6), ItemFacts::createdAtUnreadable, unreadable).value_or(DateTime()),
            .updatedAt = tolerantDate(row.at(7), ItemFacts::updatedAtUnreadable, unreadable).value_or(DateTime()),
            .locationId = optionalId(row.at(8)),
            .typeId = optionalId(row.at(9)),
            .tagIds = tagIds,
            .unreadable = unreadable,
        });
        if (unreadable != 0)
            reported.report(QStringLiteral("item"), facts.last().id);
    }
    sortNewestCreatedFirst(facts);
    return facts;
}

// Only entries inside [from, until): the statement's date condition is a widened pre-filter.
// An entry whose date does not read belongs to no period and is left out.
QList<ChangelogFacts> changelogFactsOf(const replivo::ResultSet &rows, const DateTime &from, const std::optional<DateTime> &until,
                                       ReportedRows &reported)
{
    QList<ChangelogFacts> facts;
    facts.reserve(rows.size());
    for (const replivo::Row &row : rows) {
        std::uint8_t unreadable = 0;
        const std::optional<DateTime> read = tolerantDate(row.at(5), ItemFacts::createdAtUnreadable, unreadable);
        if (!read) {
            if (unreadable != 0)
                reported.report(QStringLiteral("change entry"), row.at(6).toString());
            continue;
        }
        const DateTime createdAt = *read;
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
    const auto reported = std::make_shared<ReportedRows>(logger);
    return watchQuery<QList<ItemFacts>>(database, {QStringLiteral("items"), QStringLiteral("items_labels")},
                                        [database, logger, reported, sql, parameters] {
        return database->getAll(sql, parameters).then(QtFuture::Launch::Sync, [logger, reported](const replivo::ResultSet &rows) {
            logger->debug(QStringLiteral("ItemsLabelsRepository.watchItemFacts: %1 items").arg(rows.size()));
            return itemFactsOf(rows, *reported);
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
    const QString sql = QStringLiteral("SELECT elementType, elementId, modificationType, userId, userName, createdAt, id FROM changelog "
                                       "WHERE +organizationId = ? AND ") + range.sql;
    const auto logger = this->logger();
    const auto reported = std::make_shared<ReportedRows>(logger);
    return m_database->watchCustomSelect(sql, parameters, {QStringLiteral("changelog")})
        .map([logger, reported, from, until](const replivo::ResultSet &rows) {
            QList<ChangelogFacts> facts = changelogFactsOf(rows, from, until, *reported);
            logger->debug(QStringLiteral("ChangelogRepository.watchChangelogFacts: %1 entries").arg(facts.size()));
            return facts;
        });
}

} // namespace tovrik

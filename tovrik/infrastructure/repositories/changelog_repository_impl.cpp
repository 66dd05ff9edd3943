/*
 * Keeps the change history of one organisation in the local database and serves it as live lists,
 * counts and single lookups. A list read turns its arguments into WHERE conditions, resolves the
 * ends of a requested stretch to sort positions, builds one or two page statements from both and
 * runs them in turn on one connection. The watched lists repeat that whole path on a changelog
 * change, so their closures carry copies of the arguments. Writes put the repository's
 * organisation id over the one an entry carries.
 */
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"

#include "tovrik/infrastructure/database/bound_list.h"
#include "tovrik/infrastructure/database/powersync/changelog_edits.h"
#include "tovrik/infrastructure/database/stored_instant.h"
#include "tovrik/infrastructure/mappers/changelog_mapper.h"
#include "tovrik/infrastructure/mappers/label_mapper.h"
#include "tovrik/infrastructure/mappers/stored_values.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"

#include "tovrik/domain/changelog/changelog_label_ids.h"
#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

using foundation::DateTime;
using foundation::Stream;
using foundation::TaskEither;
using foundation::Unit;

namespace {

// The rows `entries` name, read on `c` after the entries: the labels and items of
// `organizationId` as their repositories read them (items of every organisation in local-only
// mode), and the users.
ChangelogWithNamedRows namedRowsOn(replivo::SqliteConnection &c, QList<Changelog> entries, const QString &organizationId, bool isLocalOnly)
{
    // The entries move into the page first; the code below must read page.entries, as the
    // parameter is left moved-from.
    ChangelogWithNamedRows page{.entries = std::move(entries)};
    OrderedSet<QString> labelIds = changelogLabelIds(page.entries);
    OrderedSet<QString> itemIds;
    OrderedSet<QString> userIds;
    for (const Changelog &entry : page.entries) {
        // Any element that is not an item is looked up as a label, next to the label ids already
        // gathered from the entries. The sets keep an id named by many entries from being bound
        // more than once.
        if (entry.elementType == ChangelogElementType::item)
            itemIds.insert(entry.elementId);
        else
            labelIds.insert(entry.elementId);
        if (entry.userId && !entry.userId->isEmpty())
            userIds.insert(*entry.userId);
    }
    // Each by its ids' index, the organisation tested on the row.
    const QString byId = inBoundList(QStringLiteral("id"));
    if (!labelIds.isEmpty()) {
        // In SQLite a unary + keeps a column from being matched to an index, so the lookup goes by
        // id and the organisation is only compared on the rows found. An id with no row in this
        // organisation stays out of the map, so a reader of the page must expect gaps.
        const replivo::ResultSet rows =
            c.execute(QStringLiteral("SELECT * FROM labels WHERE %1 AND +organizationId = ?").arg(byId), {boundList(labelIds.values()), organizationId});
        for (const Label &label : labelsToDomain(rows))
            page.labels.insert(label.id, label);
    }
    if (!itemIds.isEmpty()) {
        QString sql = QStringLiteral("SELECT id, name FROM items WHERE ") + byId;
        QVariantList parameters{boundList(itemIds.values())};
        if (!isLocalOnly) {
            sql += QStringLiteral(" AND +organizationId = ?");
            parameters.append(organizationId);
        }
        for (const replivo::Row &row : c.execute(sql, parameters))
            page.itemNames.insert(row[QStringLiteral("id")].toString(), row[QStringLiteral("name")].toString());
    }
    if (!userIds.isEmpty()) {
        // A user whose name does not read as text is left out of the map, so the lookup of that id
        // misses.
        for (const replivo::Row &row : c.execute(QStringLiteral("SELECT id, name FROM user WHERE ") + byId, {boundList(userIds.values())}))
            if (const std::optional<QString> name = readText(row[QStringLiteral("name")]))
                page.userNames.insert(row[QStringLiteral("id")].toString(), *name);
    }
    return page;
}

QString optionalText(const std::optional<DateTime> &value) { return value ? value->toText() : QStringLiteral("null"); }

// The watches below are tied to this table alone: renaming a label, an item or a user does not by
// itself bring a new list.
const QSet<QString> kChangelogTable{QStringLiteral("changelog")};

// Newest first, by the instants the stored forms (UTC or with an offset) name: the view's column
// of the instant, which the indexes of an element's and an organisation's history hold.
const QString kCreatedAt = QStringLiteral("createdAtInstant");
// Ties go by id, so that a list read with a limit is the start of the same list read without one.
const QString kNewestFirst = QStringLiteral(" ORDER BY ") + kCreatedAt + QStringLiteral(" DESC, id DESC");

using Statement = ChangelogRepositoryImpl::Statement;
using StretchPlaces = ChangelogRepositoryImpl::StretchPlaces;

// The statements of a page of the entries `conditions` select (with their bound values), in the
// terms the history indexes serve. The dated part is a range of the instant, the id deciding among
// the entries of a key's instant; the undated part, whose instant is none, a range of the id (none
// when `conditions` bound the instant).
QList<Statement> pageStatements(const QString &conditions, const QVariantList &parameters, const StretchPlaces &places, std::optional<int> limit,
                                bool datedOnly = false)
{
    // Placeholders are filled by position, so the values must follow the text: those of
    // `conditions`, then those of `more`, then the limit.
    const auto statement = [&](const QStringList &more, QVariantList values, const QString &order = kNewestFirst) {
        QString sql = QStringLiteral("SELECT * FROM changelog WHERE ") + QStringList(QStringList{conditions} + more).join(QStringLiteral(" AND ")) + order;
        if (limit) {
            sql += QStringLiteral(" LIMIT ?");
            values.append(*limit);
        }
        return Statement{sql, values};
    };
    // Without places one statement covers both parts, since the sort itself puts the undated
    // entries after the dated ones.
    if (!places.after && !places.through)
        return {statement({}, parameters)};
    QList<Statement> statements;
    // A start key without an instant already lies in the undated part, so the dated statement is
    // skipped. An end key with an instant lies in the dated part, so the undated one is skipped.
    // If both hold, the stretch ends before it starts: no statement is made and the list is empty.
    const bool startsUndated = places.after && !places.after->instant;
    const bool endsDated = places.through && places.through->instant;
    if (!startsUndated) {
        QStringList more{kCreatedAt + QStringLiteral(" IS NOT NULL")};
        QVariantList values = parameters;
        // The outer comparison is a plain range an index can seek; the bracket then settles the
        // entries that share the key's instant. After the key (500, "m") this reads: instant <=
        // 500 AND (instant < 500 OR id < "m"), so (500, "k") is kept and (500, "p") is not.
        const auto bound = [&](const ChangelogRepositoryImpl::KeyPlace &key, const char *outer, const char *inner, const char *ids) {
            more.append(QStringLiteral("%1 %2 ? AND (%1 %3 ? OR id %4 ?)").arg(kCreatedAt, QLatin1String(outer), QLatin1String(inner), QLatin1String(ids)));
            // The instant is bound twice, once for each comparison, and then the id. The key must
            // have an instant, which the two calls below ensure through startsUndated and
            // endsDated.
            values << *key.instant << *key.instant << key.id;
        };
        // `after` is exclusive and `through` inclusive, so a stretch that ends at a key and one
        // that starts after the same key neither share that entry nor leave it out.
        if (places.after)
            bound(*places.after, "<=", "<", "<");
        if (endsDated)
            bound(*places.through, ">=", ">", ">=");
        statements.append(statement(more, values));
    }
    // Conditions that bound the instant do not hold for NULL, so with datedOnly this statement
    // could find nothing and is left out.
    if (!endsDated && !datedOnly) {
        QStringList more{kCreatedAt + QStringLiteral(" IS NULL")};
        QVariantList values = parameters;
        if (startsUndated) {
            more.append(QStringLiteral("id < ?"));
            values.append(places.after->id);
        }
        // Here `through` has no instant either, as endsDated is false, so comparing the ids is
        // enough.
        if (places.through) {
            more.append(QStringLiteral("id >= ?"));
            values.append(places.through->id);
        }
        // Their instants are all none: the index orders them by id.
        statements.append(statement(more, values, QStringLiteral(" ORDER BY id DESC")));
    }
    return statements;
}

// The entries of `statements` run on `c` in turn, at most `limit` in all.
QList<Changelog> entriesOn(replivo::SqliteConnection &c, const QList<Statement> &statements, std::optional<int> limit)
{
    QList<Changelog> entries;
    // The results are joined without another sort, so the statements must come in list order:
    // dated before undated.
    for (const auto &[sql, parameters] : statements) {
        // Once the dated part has filled the limit, the undated statement does not run; a limit of
        // 0 runs none.
        if (limit && entries.size() >= *limit)
            break;
        for (const replivo::Row &row : c.execute(sql, parameters))
            entries.append(changelogToDomain(ChangelogRow::descriptor().readRow(row)));
    }
    // Each statement carries the full limit, so two together can exceed it: with limit 10, 7 dated
    // and 10 undated entries make 17, and the last 7 are cut.
    if (limit && entries.size() > *limit)
        entries.resize(*limit);
    return entries;
}

// The WHERE conditions of the organisation's entries narrowed by `config` (its limit aside), with
// their bound values.
std::pair<QString, QVariantList> recentChangelogConditions(const QString &organizationId, const RecentChangelogForItemsConfig &config)
{
    // Chosen items are found by the elements' index, and only their entries sorted; without them
    // the organisation's index is walked in order.
    const bool chosenItems = config.itemIds && !config.itemIds->isEmpty();
    // An empty itemIds list counts as no choice and gives the organisation's entries of all
    // elements, not an empty result. The unary + takes the organisation out of SQLite's index
    // choice when items are chosen.
    QStringList conditions{chosenItems ? QStringLiteral("+organizationId = ?") : QStringLiteral("organizationId = ?")};
    QVariantList parameters{organizationId};
    // Adds a condition and its value in one step, so text and values stay in the same order. The
    // whole list is one bound value, so the SQL text does not depend on its length.
    const auto addIn = [&](const QString &column, const QStringList &values) {
        conditions.append(inBoundList(column));
        parameters.append(boundList(values));
    };
    // The type is tested with the id, so an entry of another element type under the same id is not
    // taken for the item's.
    if (chosenItems) {
        conditions.append(QStringLiteral("elementType = ?"));
        parameters.append(enumName(ChangelogElementType::item));
        addIn(QStringLiteral("elementId"), *config.itemIds);
    }
    if (config.userIds && !config.userIds->isEmpty())
        addIn(QStringLiteral("userId"), *config.userIds);
    if (config.modificationType) {
        conditions.append(QStringLiteral("modificationType = ?"));
        parameters.append(enumName(*config.modificationType));
    }
    // Either date bound also drops the undated entries, since a comparison with NULL is not true
    // in SQL. organizationHistoryStatements relies on this when it asks for dated entries only.
    if (config.afterDate) {
        conditions.append(kCreatedAt + QStringLiteral(" >= ?"));
        parameters.append(instantValue(*config.afterDate));
    }
    if (config.beforeDate) {
        // Up to the end of that day.
        conditions.append(kCreatedAt + QStringLiteral(" <= ?"));
        parameters.append(instantValue(config.beforeDate->endOfDay()));
    }
    return {conditions.join(QStringLiteral(" AND ")), parameters};
}

// The tests of `filter` (changelogFilterFields) over the stored change data: the data column is
// one JSON object with a member per field, each {"oldValue": …, "newValue": …}, where a value is
// present when it is a string. The field names are our own constants.
QString changelogFilterCondition(ChangelogFilterType filter)
{
    // json_type gives SQL NULL only when the path is missing; a member that holds a JSON null
    // gives the text 'null' and still counts as held.
    const auto holds = [](const QString &field) { return QStringLiteral("json_type(data, '$.%1') IS NOT NULL").arg(field); };
    // IS is needed here instead of =: for a missing member it gives false, where = would give
    // NULL. NOT NULL is again NULL, so the negated tests below would then drop the very rows they
    // look for.
    const auto nameValueIsText = [](const char *value) { return QStringLiteral("json_type(data, '$.name.%1') IS 'text'").arg(QLatin1String(value)); };
    switch (filter) {
    case ChangelogFilterType::all:
        // No test at all; a caller must check for the empty text before joining it, or the SQL
        // would be left with a dangling AND.
        return {};
    case ChangelogFilterType::deletion:
        // {"name": {"oldValue": "Drill", "newValue": null}} passes, as the name was a string and
        // no longer is. A rename, with a string on both sides, does not.
        return nameValueIsText("oldValue") + QStringLiteral(" AND NOT ") + nameValueIsText("newValue");
    case ChangelogFilterType::creation:
        // {"name": {"oldValue": null, "newValue": "Drill"}} passes. The first test is needed
        // because an entry that does not touch the name has no old name either.
        return holds(QStringLiteral("name")) + QStringLiteral(" AND NOT ") + nameValueIsText("oldValue");
    default:
        break;
    }
    QStringList any;
    for (const QString &field : changelogFilterFields(filter))
        any.append(holds(field));
    // The brackets keep the OR terms together when the caller joins this with AND, which binds
    // tighter. The filter must have at least one field, as empty brackets are not a valid
    // condition.
    return QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

// Turns the keys of a stretch into positions in the list's sort order. A missing key gives no
// place, and a stretch with neither key leads pageStatements to its single unbounded statement.
ChangelogRepositoryImpl::StretchPlaces ChangelogRepositoryImpl::placeOn(replivo::SqliteConnection &c, const ChangelogStretch &stretch)
{
    const auto place = [&c](const std::optional<ChangelogKey> &key) -> std::optional<KeyPlace> {
        if (!key)
            return std::nullopt;
        // The place is taken from the stored row, because the list is sorted by that same column.
        const replivo::ResultSet rows = c.execute(QStringLiteral("SELECT ") + kCreatedAt + QStringLiteral(" FROM changelog WHERE id = ?"), {key->id});
        // The row of the key is not there, so its position is worked out from the createdAt the
        // key itself carries. A page can thus still continue from an entry that has since been
        // removed.
        if (rows.isEmpty())
            return KeyPlace{instantValue(key->createdAt), key->id};
        const QVariant instant = rows.at(0).at(0);
        // A stored row without an instant gives a place without one, which pageStatements reads as
        // a position in the undated part.
        return KeyPlace{instant.isNull() ? std::nullopt : std::optional<qint64>(instant.toLongLong()), key->id};
    };
    return {place(stretch.after), place(stretch.through)};
}

// One element's entries that pass `filter`: the whole history and its pages are these statements.
QList<Statement> ChangelogRepositoryImpl::elementHistoryStatements(const QString &organizationId, const QString &elementId,
                                                                   ChangelogElementType elementType, ChangelogFilterType filter,
                                                                   std::optional<int> limit, const StretchPlaces &places)
{
    // The organisation is tested on the row: the element's index serves the order.
    QStringList conditions{QStringLiteral("elementType = ?"), QStringLiteral("elementId = ?"), QStringLiteral("+organizationId = ?")};
    if (const QString condition = changelogFilterCondition(filter); !condition.isEmpty())
        conditions.append(condition);
    // The filter's test has no placeholder, so these three values still match the three question
    // marks in order, wherever the filter text stands.
    return pageStatements(conditions.join(QStringLiteral(" AND ")), {enumName(elementType), elementId, organizationId}, places, limit);
}

QList<Statement> ChangelogRepositoryImpl::organizationHistoryStatements(const QString &organizationId, const RecentChangelogForItemsConfig &config,
                                                                        const StretchPlaces &places)
{
    const auto [conditions, parameters] = recentChangelogConditions(organizationId, config);
    // The last argument tells pageStatements that a date bound is set, which makes a statement for
    // undated entries pointless.
    return pageStatements(conditions, parameters, places, config.limit, config.afterDate || config.beforeDate);
}

QList<Changelog> ChangelogRepositoryImpl::organizationHistoryOn(replivo::SqliteConnection &c, const QString &organizationId,
                                                                const RecentChangelogForItemsConfig &config)
{
    // The keys are placed first, on the connection that then runs the statements, since the
    // statements bind those places. The limit is passed twice: into each statement and for the
    // joined result.
    return entriesOn(c, organizationHistoryStatements(organizationId, config, placeOn(c, config.stretch)), config.limit);
}

QList<Changelog> ChangelogRepositoryImpl::elementHistoryOn(replivo::SqliteConnection &c, const QString &organizationId, const QString &elementId,
                                                           ChangelogElementType elementType, ChangelogFilterType filter, std::optional<int> limit,
                                                           const ChangelogStretch &stretch)
{
    return entriesOn(c, elementHistoryStatements(organizationId, elementId, elementType, filter, limit, placeOn(c, stretch)), limit);
}

// A null clock is replaced by the system clock; updateChangelogEntry stamps its rows with it.
ChangelogRepositoryImpl::ChangelogRepositoryImpl(std::shared_ptr<AppDatabase> database, QString organizationId,
                                                 OrganizationRepositoryPtr organizationRepository, bool isLocalOnly,
                                                 foundation::LoggerPtr logger, std::shared_ptr<const foundation::Clock> clock)
    : OrganizationScopedRepositoryBase(QStringLiteral("ChangelogRepositoryImpl"), std::move(organizationId),
                                       std::move(organizationRepository), isLocalOnly, std::move(logger)),
      m_database(std::move(database)), m_clock(clock ? std::move(clock) : foundation::Clock::system())
{
}

// The repository's organisation id replaces the one in the entry, so an entry built for another
// organisation is still stored under this one.
QList<ChangelogsCompanion> ChangelogRepositoryImpl::rowsForCreation(const QList<Changelog> &entries) const
{
    QList<ChangelogsCompanion> rows;
    rows.reserve(entries.size());
    for (const Changelog &entry : entries)
        rows.append(changelogToCompanion(entry.copyWith({.organizationId = organizationId()})));
    return rows;
}

// Runs on the caller's connection and opens no transaction itself. The caller must already be in
// one, so that the rows, their queue records and the edits noted for them belong together.
void ChangelogRepositoryImpl::insertNewEntriesOn(replivo::SqliteConnection &connection, const QList<Changelog> &entries) const
{
    AppDatabase::insertAllOn(connection, rowsForCreation(entries));
    // With no entries there would be no newly queued change to read below, and the latest one in
    // the queue would belong to something else. Local-only mode records no edits.
    if (entries.isEmpty() || isLocalOnly())
        return;
    // The entries just queued are the newest changes of the queue, in the caller's transaction.
    const qint64 transaction = connection.execute(QStringLiteral("SELECT tx_id FROM ps_crud ORDER BY id DESC LIMIT 1")).at(0).at(0).toLongLong();
    // The transaction id above must be read after the insert; read earlier, it would tie these
    // edits to a previous transaction. Each edit holds the entry's id, its data and the elements
    // worked out from them.
    QList<changelog_edits::Edit> edits;
    for (const Changelog &entry : entries)
        edits.append({entry.id, entry.data, changelog_edits::elementsOf(entry.elementId, entry.modificationType, entry.data)});
    changelog_edits::record(connection, transaction, edits);
}

// Opens its own write transaction, unlike insertNewEntriesOn, and records no edits for the
// entries.
TaskEither<RepositoryErrorPtr, Unit> ChangelogRepositoryImpl::createChangelogEntries(const QList<Changelog> &entries) const
{
    logger()->info(QStringLiteral("ChangelogRepository.createChangelogEntries(%1)").arg(entries.size()));
    // An empty list succeeds at once, before any validation and without a transaction.
    if (entries.isEmpty())
        return foundation::rightTask<RepositoryErrorPtr, Unit>(foundation::unit);
    // The rows are built now and not when the task runs. They already carry the organisation id,
    // which is why the task ignores the one it is handed.
    const QList<ChangelogsCompanion> rows = rowsForCreation(entries);
    const auto database = m_database;
    const auto logger = this->logger();
    // Captures the database, the logger and the rows but not this, so the task does not depend on
    // the repository still existing when it runs.
    return withValidatedTask<Unit>([database, logger, rows](const QString &) {
        // One transaction for the whole list, so either all entries are stored or none.
        return database->writeTransaction([rows](replivo::SqliteConnection &c) { AppDatabase::insertAllOn(c, rows); })
            .then(QtFuture::Launch::Sync, [logger] {
                logger->info(QStringLiteral("ChangelogRepository.createChangelogEntries: SUCCESS"));
                return foundation::unit;
            });
    });
}

TaskEither<RepositoryErrorPtr, Changelog> ChangelogRepositoryImpl::updateChangelogEntry(const Changelog &entry, const std::optional<ChangeData> &) const
{
    logger()->info(QStringLiteral("ChangelogRepository.updateChangelogEntry(%1)").arg(entry.id));
    const auto database = m_database;
    const auto logger = this->logger();
    const auto clock = m_clock;
    return withValidatedTask<Changelog>([database, logger, clock, entry](const QString &organizationId) {
        // Stamped like every write, so an entry never moves to another organisation.
        const Changelog updated = entry.copyWith({.organizationId = organizationId, .updatedAt = clock->now()});
        const ChangelogsCompanion row = changelogToCompanion(updated);
        return database
            ->writeTransaction([row, id = entry.id, organizationId](replivo::SqliteConnection &c) {
                // The organisation is part of the WHERE as well: an id that belongs to another
                // organisation matches no row, and that row stays as it is.
                AppDatabase::updateOn(c, row, QStringLiteral("id = ? AND organizationId = ?"), {id, organizationId});
            })
            .then(QtFuture::Launch::Sync, [logger, updated] {
                logger->info(QStringLiteral("ChangelogRepository.updateChangelogEntry: SUCCESS"));
                // This is the value handed to the write, with its new updatedAt, not a row read
                // back from the database.
                return updated;
            });
    });
}

Stream<std::optional<Changelog>> ChangelogRepositoryImpl::watchRecentChangelogForElement(const QString &elementId,
                                                                                         ChangelogElementType elementType,
                                                                                         const DateTime &since) const
{
    logger()->debug(QStringLiteral("ChangelogRepository.watchRecentChangelogForElement(type: %1, id: %2, since: %3)")
                        .arg(enumText(elementType), elementId, since.toText()));
    // When reading is not allowed, the stream gives one empty value instead of an error. The other
    // watches below do the same with an empty list, page or a count of 0.
    if (!canRead(QStringLiteral("ChangelogRepository.watchRecentChangelogForElement")))
        return emitOnce(std::optional<Changelog>());
    // `since` is inclusive, and an entry without an instant does not match it. If two entries
    // share the newest instant, the one with the greater id is returned.
    const QString sql = QStringLiteral("SELECT * FROM changelog WHERE elementType = ? AND elementId = ? AND organizationId = ? AND ")
                        + kCreatedAt + QStringLiteral(" >= ?") + kNewestFirst + QStringLiteral(" LIMIT 1");
    const auto logger = this->logger();
    return m_database
        ->watch(m_database->changelogs(), sql, {enumName(elementType), elementId, organizationId(), instantValue(since)}, kChangelogTable)
        .map([logger](const QList<ChangelogRow> &rows) {
            logger->debug(QStringLiteral("ChangelogRepository.watchRecentChangelogForElement: found=%1")
                              .arg(rows.isEmpty() ? QStringLiteral("false") : QStringLiteral("true")));
            return rows.isEmpty() ? std::optional<Changelog>() : std::optional<Changelog>(changelogToDomain(rows.first()));
        });
}

QFuture<QHash<QString, Changelog>> ChangelogRepositoryImpl::getRecentChangelogForElements(const QStringList &elementIds,
                                                                                          ChangelogElementType elementType,
                                                                                          const DateTime &since) const
{
    // Without ids there is nothing to look up, so the answer is ready without a query.
    if (elementIds.isEmpty())
        return readyFuture(QHash<QString, Changelog>());
    logger()->debug(QStringLiteral("ChangelogRepository.getRecentChangelogForElements(%1 ids, since: %2)")
                        .arg(elementIds.size())
                        .arg(since.toText()));
    // In the order of the placeholders in the SQL below: organisation, type, the id list as one
    // value, and the earliest instant.
    const QVariantList parameters{organizationId(), enumName(elementType), boundList(elementIds), instantValue(since)};
    // By the elements' index: the organisation's would walk all its entries.
    const QString sql = QStringLiteral("SELECT * FROM changelog WHERE +organizationId = ? AND elementType = ? AND %1 "
                                       "AND %2 >= ? ORDER BY elementId ASC, %2 DESC, id DESC")
                            .arg(inBoundList(QStringLiteral("elementId")), kCreatedAt);
    const auto logger = this->logger();
    return m_database->select(m_database->changelogs(), sql, parameters)
        .then(QtFuture::Launch::Sync, [logger](const QList<ChangelogRow> &rows) {
            QHash<QString, Changelog> newest;
            for (const ChangelogRow &row : rows) {
                // Rows come grouped by element with the newest first, so the first row of an
                // element is the one to keep. From A at 900, A at 700 and B at 800, the result
                // holds A at 900 and B at 800. An element without an entry since then is absent
                // from the hash.
                if (!newest.contains(row.elementId))
                    newest.insert(row.elementId, changelogToDomain(row));
            }
            logger->debug(QStringLiteral("ChangelogRepository.getRecentChangelogForElements: found %1 recent entries").arg(newest.size()));
            return newest;
        });
}

Stream<QList<Changelog>> ChangelogRepositoryImpl::watchChangelogForElement(const QString &elementId, ChangelogElementType elementType) const
{
    logger()->debug(
        QStringLiteral("ChangelogRepository.watchChangelogForElement(type: %1, id: %2)").arg(enumText(elementType), elementId));
    if (!canRead(QStringLiteral("ChangelogRepository.watchChangelogForElement")))
        return emitOnce(QList<Changelog>());
    // Reads the whole history, without filter or limit. The organisation id is copied when the
    // watch is made, so the read does not need the repository.
    return watchEntries([organizationId = organizationId(), elementId, elementType](replivo::SqliteConnection &c) {
        return elementHistoryOn(c, organizationId, elementId, elementType, ChangelogFilterType::all, std::nullopt);
    }, QStringLiteral("ChangelogRepository.watchChangelogForElement"));
}

Stream<QList<Changelog>> ChangelogRepositoryImpl::watchChangelogPageForElement(const QString &elementId, ChangelogElementType elementType,
                                                                               ChangelogFilterType filter, std::optional<int> limit,
                                                                               const ChangelogStretch &stretch) const
{
    logger()->debug(QStringLiteral("ChangelogRepository.watchChangelogPageForElement(type: %1, id: %2, filter: %3, limit: %4)")
                        .arg(enumText(elementType), elementId, enumText(filter), limit ? QString::number(*limit) : QStringLiteral("null")));
    if (!canRead(QStringLiteral("ChangelogRepository.watchChangelogPageForElement")))
        return emitOnce(QList<Changelog>());
    // The stretch is captured as keys and not as places, so each read places them anew and follows
    // a key's row if its stored instant has changed.
    return watchEntries([organizationId = organizationId(), elementId, elementType, filter, limit, stretch](replivo::SqliteConnection &c) {
        return elementHistoryOn(c, organizationId, elementId, elementType, filter, limit, stretch);
    }, QStringLiteral("ChangelogRepository.watchChangelogPageForElement"));
}

Stream<QList<Changelog>> ChangelogRepositoryImpl::watchRecentChangelogForItems(const RecentChangelogForItemsConfig &config) const
{
    // Only for the log. A missing list shows as "all"; an empty one shows as 0, although the
    // conditions treat both as no narrowing.
    const auto count = [](const std::optional<QStringList> &ids) { return ids ? QString::number(ids->size()) : QStringLiteral("all"); };
    logger()->debug(QStringLiteral("ChangelogRepository.watchRecentChangelogForItems(itemIds: %1, userIds: %2, modificationType: %3, "
                                   "afterDate: %4, beforeDate: %5, limit: %6)")
                        .arg(count(config.itemIds), count(config.userIds),
                             config.modificationType ? enumText(*config.modificationType) : QStringLiteral("null"),
                             optionalText(config.afterDate), optionalText(config.beforeDate),
                             config.limit ? QString::number(*config.limit) : QStringLiteral("null")));
    if (!canRead(QStringLiteral("ChangelogRepository.watchRecentChangelogForItems")))
        return emitOnce(QList<Changelog>());
    // The config is captured whole, so its limit and stretch apply to each repeated read.
    return watchEntries([organizationId = organizationId(), config](replivo::SqliteConnection &c) { return organizationHistoryOn(c, organizationId, config); },
                        QStringLiteral("ChangelogRepository.watchRecentChangelogForItems"));
}

Stream<ChangelogWithNamedRows> ChangelogRepositoryImpl::watchRecentChangelogWithNamedRows(const RecentChangelogForItemsConfig &config) const
{
    logger()->debug(QStringLiteral("ChangelogRepository.watchRecentChangelogWithNamedRows(limit: %1)")
                        .arg(config.limit ? QString::number(*config.limit) : QStringLiteral("null")));
    if (!canRead(QStringLiteral("ChangelogRepository.watchRecentChangelogWithNamedRows")))
        return emitOnce(ChangelogWithNamedRows{});
    const auto logger = this->logger();
    // The rows named are read with the entries, so a page comes whole in one answer; the list is
    // read again when the entries change, as the entries alone are.
    return m_database->watchRead<ChangelogWithNamedRows>(
        [config, organizationId = organizationId(), isLocalOnly = isLocalOnly(), logger](replivo::SqliteConnection &c) {
            // The entries are read first because they name the rows to fetch, and their number is
            // logged before they are moved into the page.
            QList<Changelog> entries = organizationHistoryOn(c, organizationId, config);
            logger->debug(QStringLiteral("ChangelogRepository.watchRecentChangelogWithNamedRows: %1 entries").arg(entries.size()));
            return namedRowsOn(c, std::move(entries), organizationId, isLocalOnly);
        },
        kChangelogTable);
}

Stream<int> ChangelogRepositoryImpl::watchChangelogCount(const RecentChangelogForItemsConfig &config) const
{
    if (!canRead(QStringLiteral("ChangelogRepository.watchChangelogCount")))
        return emitOnce(0);
    // These conditions leave out the config's limit and stretch, so the count covers all matching
    // entries: with a limit of 50 and 1200 matches it gives 1200.
    const auto [conditions, parameters] = recentChangelogConditions(organizationId(), config);
    return m_database->watchCustomSelect(QStringLiteral("SELECT count(*) FROM changelog WHERE ") + conditions, parameters, kChangelogTable)
        .map([](const replivo::ResultSet &rows) { return rows.isEmpty() ? 0 : int(rows.at(0).at(0).toLongLong()); });
}

Stream<QList<Changelog>> ChangelogRepositoryImpl::watchRecentChangelog(int limit) const
{
    logger()->debug(QStringLiteral("ChangelogRepository.watchRecentChangelog(limit: %1)").arg(limit));
    if (!canRead(QStringLiteral("ChangelogRepository.watchRecentChangelog")))
        return emitOnce(QList<Changelog>());
    return watchEntries([organizationId = organizationId(), limit](replivo::SqliteConnection &c) {
        // Only the limit is set, so entries of labels and items alike are included, from the
        // newest down.
        return organizationHistoryOn(c, organizationId, {.limit = limit});
    }, QStringLiteral("ChangelogRepository.watchRecentChangelog"));
}

Stream<QStringList> ChangelogRepositoryImpl::watchDistinctUserIds() const
{
    logger()->debug(QStringLiteral("ChangelogRepository.watchDistinctUserIds()"));
    if (!canRead(QStringLiteral("ChangelogRepository.watchDistinctUserIds")))
        return emitOnce(QStringList());
    const auto logger = this->logger();
    // DISTINCT without ORDER BY promises no order, so a caller that shows the ids must sort them
    // itself. Entries without a user are kept out by the SQL.
    return m_database
        ->watchCustomSelect(
            QStringLiteral("SELECT DISTINCT userId FROM changelog WHERE organizationId = ? AND userId IS NOT NULL AND userId != ''"),
            {organizationId()}, kChangelogTable)
        .map([logger](const replivo::ResultSet &rows) {
            QStringList ids;
            for (const auto &row : rows)
                ids.append(row.at(0).toString());
            logger->debug(QStringLiteral("ChangelogRepository.watchDistinctUserIds: %1 users").arg(ids.size()));
            return ids;
        });
}

// The shared path of the entry lists. `read` is kept and run again on changes to the changelog
// table, so it must own what it uses. The callers capture values and call functions that need no
// instance. `emitted` is the name put before the count in the log.
Stream<QList<Changelog>> ChangelogRepositoryImpl::watchEntries(std::function<QList<Changelog>(replivo::SqliteConnection &)> read,
                                                               const QString &emitted) const
{
    const auto logger = this->logger();
    return m_database->watchRead<QList<Changelog>>(
        [read, logger, emitted](replivo::SqliteConnection &c) {
            // Runs on the connection the watch supplies; `read` must use that one for its key
            // lookups and its statements alike.
            QList<Changelog> entries = read(c);
            logger->debug(QStringLiteral("%1: %2 entries").arg(emitted, QString::number(entries.size())));
            return entries;
        },
        kChangelogTable);
}

} // namespace tovrik

/*
 * Turns an item filter into SQLite statements with their bound values, and reads either whole
 * items or their ids alone. A filter first has its location, type and tag lists widened by their
 * descendants; it then becomes conditions joined by AND, from which a full list, a first page or a
 * capped count is built. Placeholders are positional, so texts and values are gathered side by
 * side and must stay in the same order. A RowSource travels with the conditions and says whether
 * the filter's indexes or a walk of the order's index should find the rows. Prepared reads keep
 * their finished statement and can run repeatedly, bringing the name keys up to date first when
 * the list sorts by name.
 */
#include "tovrik/infrastructure/repositories/items_repository_impl_base.h"

#include "tovrik/infrastructure/database/tables/items_table.h"
#include "tovrik/infrastructure/mappers/item_mapper.h"
#include "tovrik/infrastructure/repositories/items_sql.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"

#include "tovrik/domain/value/enum_names.h"

#include <limits>

namespace tovrik {

using namespace items_sql;

namespace {

// An absent list and an empty one both mean "no restriction", so an empty list never turns into a
// condition that matches nothing.
bool present(const std::optional<QStringList> &list)
{
    return list && !list->isEmpty();
}

// These presets ask for a check-in that did not happen, so items that were never checked in belong
// to the answer as well; sharedConditions adds the NULL case for them.
bool isNotVerifiedPreset(VerificationFilterPreset preset)
{
    return preset == VerificationFilterPreset::notVerifiedLast3Months ||
           preset == VerificationFilterPreset::notVerifiedLast6Months || preset == VerificationFilterPreset::notVerifiedLastYear;
}

// The printing counterpart of the presets above: items never printed count as not printed in the
// period.
bool isNotPrintedPreset(LastPrintedFilterPreset preset)
{
    return preset == LastPrintedFilterPreset::notPrintedThisWeek || preset == LastPrintedFilterPreset::notPrintedThisMonth ||
           preset == LastPrintedFilterPreset::notPrintedLast3Months;
}

// The items with one of the tags. Another source's rows are few: each has its links looked up,
// where the tags' item set would read every link of the tags.
QString tagsCondition(RowSource source)
{
    // The whole tag list is one bound value, so the three forms below each hold a single
    // placeholder and the caller adds the same value whichever is chosen.
    const QString tagged = QStringLiteral("IN (SELECT itemId FROM items_labels WHERE %1)").arg(inBoundList(QStringLiteral("labelId")));
    switch (source) {
    case RowSource::anyIndex:
    case RowSource::tags:
        return QStringLiteral("items.id ") + tagged;
    case RowSource::orderWalk:
        // The unary plus makes items.id an expression, which SQLite does not match to an index.
        // The walk of the order stays the outer loop and the tag set is merely tested on the rows
        // it meets.
        return QStringLiteral("+items.id ") + tagged;
    default:
        return QStringLiteral("EXISTS (SELECT 1 FROM items_labels WHERE items_labels.itemId = items.id AND %1)")
            .arg(inBoundList(QStringLiteral("items_labels.labelId")));
    }
}

} // namespace

// Builds the conditions from the filter's own fields; the organisation is left to the caller.
// Relative presets are resolved against `clock` here, so the values are fixed instants from then
// on. A condition must be added together with its values, because the statement binds them by
// position.
Conditions items_sql::sharedConditions(const ItemsFilter &filter, const foundation::Clock &clock, RowSource source)
{
    Conditions c;
    c.source = source;
    if (present(filter.locationIds))
        c.addListIn(QStringLiteral("items.locationId"), *filter.locationIds, RowSource::locations);
    if (present(filter.typeIds))
        c.addListIn(QStringLiteral("items.typeId"), *filter.typeIds, RowSource::types);
    // Across the date fields an upper bound goes through addUpToEndOfDay, while a lower bound
    // compares with >= the given date.
    if (const auto before = filter.effectiveExpiringBefore(clock))
        c.addUpToEndOfDay(QStringLiteral("items.expirationDate"), *before);
    if (const auto after = filter.effectiveExpiringAfter(clock))
        c.addDate(QStringLiteral("items.expirationDate"), ">=", *after);
    const auto checkinBefore = filter.effectiveLastCheckinBefore(clock);
    // NULL < ? is NULL in SQL and would drop the row, so the items never checked in need their own
    // alternative. The bound is strict and taken as an instant, without the extension to the end
    // of the day used for chosen dates.
    if (isNotVerifiedPreset(filter.verificationPreset)) {
        if (checkinBefore)
            c.add(QStringLiteral("(items.lastCheckinDatetime IS NULL OR %1 < ?)").arg(instantOf(QStringLiteral("items.lastCheckinDatetime"))),
                  {instantValue(*checkinBefore)});
    } else if (filter.verificationPreset == VerificationFilterPreset::unverified) {
        // This preset stands alone: check-in bounds the filter may also carry are not added, since
        // no row without a check-in could meet them.
        c.add(QStringLiteral("items.lastCheckinDatetime IS NULL"));
    } else {
        if (checkinBefore)
            c.addUpToEndOfDay(QStringLiteral("items.lastCheckinDatetime"), *checkinBefore);
        if (const auto after = filter.effectiveLastCheckinAfter(clock))
            c.addDate(QStringLiteral("items.lastCheckinDatetime"), ">=", *after);
    }
    if (present(filter.itemIds))
        c.addIn(QStringLiteral("items.itemId"), *filter.itemIds);
    if (present(filter.ids))
        c.addIn(QStringLiteral("items.id"), *filter.ids);
    // The column is compared with the enum's names, so the values are translated to text before
    // they are bound.
    if (filter.instancesTypes && !filter.instancesTypes->isEmpty()) {
        QStringList names;
        for (const auto type : *filter.instancesTypes)
            names.append(enumName(type));
        c.addListIn(QStringLiteral("items.instancesType"), names);
    }
    // What is tested is whether a bound exists, not its value: a minimum of 0 still adds a
    // condition, which leaves out rows whose count is NULL.
    if (const auto minimum = filter.effectiveMinCount())
        c.add(QStringLiteral("items.count >= ?"), {qint64(*minimum)});
    if (const auto maximum = filter.effectiveMaxCount())
        c.add(QStringLiteral("items.count <= ?"), {qint64(*maximum)});
    if (present(filter.userIds))
        c.addListIn(QStringLiteral("items.lastModifiedByUserId"), *filter.userIds);
    if (const auto before = filter.effectiveModifiedBefore(clock))
        c.addUpToEndOfDay(QStringLiteral("items.updatedAt"), *before);
    if (const auto after = filter.effectiveModifiedAfter(clock))
        c.addDate(QStringLiteral("items.updatedAt"), ">=", *after);
    if (const auto before = filter.effectiveCreatedBefore(clock))
        c.addUpToEndOfDay(QStringLiteral("items.createdAt"), *before);
    if (const auto after = filter.effectiveCreatedAfter(clock))
        c.addDate(QStringLiteral("items.createdAt"), ">=", *after);
    // The form of the test depends on how the rows are found, so `source` has to be the one the
    // statement is really built for.
    if (present(filter.tagIds))
        c.add(tagsCondition(source), {boundList(*filter.tagIds)});
    // Read once ahead of the switch because both the "not printed" presets and the plain range use
    // it.
    const auto printedBefore = filter.effectiveLastPrintedBefore(clock);
    // The preset decides alone whether print dates matter: with none, no condition is added even
    // when printedBefore holds a date.
    switch (filter.lastPrintedPreset) {
    case LastPrintedFilterPreset::none:
        break;
    case LastPrintedFilterPreset::neverPrinted:
        c.add(QStringLiteral("items.lastPrintedAt IS NULL"));
        break;
    default:
        // As with check-ins, a NULL print date has to be admitted explicitly, or items never
        // printed would fail the comparison and vanish from the list.
        if (isNotPrintedPreset(filter.lastPrintedPreset)) {
            if (printedBefore)
                c.add(QStringLiteral("(items.lastPrintedAt IS NULL OR %1 < ?)").arg(instantOf(QStringLiteral("items.lastPrintedAt"))),
                      {instantValue(*printedBefore)});
        } else {
            if (const auto after = filter.effectiveLastPrintedAfter(clock))
                c.addDate(QStringLiteral("items.lastPrintedAt"), ">=", *after);
            if (printedBefore)
                c.addUpToEndOfDay(QStringLiteral("items.lastPrintedAt"), *printedBefore);
        }
    }
    return c;
}

namespace {

// The view's instant column of a date sort: the index of the order holds it.
QString instantColumn(ItemSortField sortBy)
{
    // Fields that are not dates give an empty name, which isDateSort relies on to tell the two
    // kinds apart.
    switch (sortBy) {
    case ItemSortField::expirationDate:
        return QStringLiteral("items.expirationDateInstant");
    case ItemSortField::createdAt:
        return QStringLiteral("items.createdAtInstant");
    case ItemSortField::updatedAt:
        return QStringLiteral("items.updatedAtInstant");
    case ItemSortField::lastCheckinDate:
        return QStringLiteral("items.lastCheckinDatetimeInstant");
    default:
        return {};
    }
}

// Derived from instantColumn, so a new date field has to be entered in one place only.
bool isDateSort(ItemSortField sortBy) { return !instantColumn(sortBy).isEmpty(); }

} // namespace

// The id as last key makes the order total: two items with equal counts or dates keep the same
// relative place in every read, which a page cut by LIMIT depends on. It runs in the same
// direction as the main key, so one index can serve both directions.
QString items_sql::orderingTerm(ItemSortField sortBy, bool descending)
{
    const QString direction = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    const QString tieBreak = QStringLiteral(", items.id") + direction;
    if (sortBy == ItemSortField::name)
        return itemNameKeysOrder(descending);
    if (sortBy == ItemSortField::count)
        return QStringLiteral("items.count") + direction + tieBreak;
    const QString instant = instantColumn(sortBy);
    // Descending, SQLite puts NULL last by itself, and the index is walked backwards.
    if (descending)
        return instant + direction + tieBreak;
    // SQLite puts NULL first when ascending. "IS NULL" yields 0 for dated items and 1 for undated
    // ones, so sorting on it first moves the undated to the end; both %1 are filled by the one arg
    // call.
    return QStringLiteral("%1 IS NULL, %1 ASC").arg(instant) + tieBreak;
}

// SQLite keeps the written order of a CROSS JOIN, the left table being the outer loop. Walking the
// order therefore starts from the keys and looks up each item, while the other form starts from
// the items the filter finds and looks up their keys. Both are inner joins: an item without a key
// row is missing from the result, which is why the name keys must be current before the read.
QString items_sql::itemsSource(ItemSortField sortBy, bool walkOrder)
{
    if (sortBy != ItemSortField::name)
        return QStringLiteral("items");
    return walkOrder ? QStringLiteral("item_name_keys CROSS JOIN items ON items.id = item_name_keys.id")
                     : QStringLiteral("items CROSS JOIN item_name_keys ON item_name_keys.id = items.id");
}

namespace {

// The prepared reads, each once the name keys are current when the list sorts by name.
PreparedItemsQuery withNameKeys(const std::shared_ptr<replivo::PowerSyncDatabase> &database, const std::optional<ItemsFilter> &filter,
                                PreparedItemsQuery prepared)
{
    // Other orders do not read the keys table, so their reads are left as they are and pay nothing
    // for it.
    if (!sortsByName(filter))
        return prepared;
    // The capture copies the existing function before the assignment replaces it, so the new one
    // wraps the old read instead of calling itself. Both reads need the wrapping, as either may be
    // the first to run.
    prepared.run = [database, filter, run = prepared.run] { return afterNameKeys(database, filter, run); };
    prepared.runIds = [database, filter, runIds = prepared.runIds] { return afterNameKeys(database, filter, runIds); };
    return prepared;
}

} // namespace

// Besides saving repeated work, this text is what idsOnly searches for. A statement meant for
// idsOnly has to contain it unchanged.
const QString &items_sql::rowsSelect()
{
    // Built from the row descriptor on the first call and kept. The "items." prefix keeps names
    // such as id unambiguous when the keys table is joined.
    static const QString select = [] {
        QStringList columns;
        for (const ColumnDeclaration &column : ItemRow::descriptor().columns())
            columns.append(QStringLiteral("items.") + column.name);
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
    }();
    return select;
}

namespace {

// Shared by idsOnly and the page statements; the code that reads these rows looks the column up as
// "id".
const QLatin1String kIdsSelect("SELECT items.id");

} // namespace

// Swaps the column list and nothing else: conditions, order, parameters and watched tables stay,
// so the ids come in the same order as the full rows would.
ItemsSqlQuery ItemsSqlQuery::idsOnly() const
{
    ItemsSqlQuery ids = *this;
    const qsizetype at = sql.indexOf(rowsSelect());
    Q_ASSERT(at >= 0);
    // Q_ASSERT vanishes in release builds; there, a statement without the expected select is
    // returned unchanged rather than cut at a wrong place.
    if (at >= 0)
        ids.sql.replace(at, rowsSelect().size(), kIdsSelect);
    return ids;
}

// The first occurrence wins and the order is kept: rows with ids A, B, A give A, B.
QList<Item> uniqueItems(const QList<Item> &items)
{
    QSet<QString> seen;
    QList<Item> unique;
    for (const Item &item : items) {
        if (seen.contains(item.id))
            continue;
        seen.insert(item.id);
        unique.append(item);
    }
    return unique;
}

// Without a clock the system clock is used, so m_clock can be read without a check; passing one
// lets relative dates be computed from a chosen time.
ItemsRepositoryImplBase::ItemsRepositoryImplBase(QString typeName, std::shared_ptr<replivo::PowerSyncDatabase> database,
                                                 QString organizationId, OrganizationRepositoryPtr organizationRepository,
                                                 LabelHierarchyRepositoryPtr labelHierarchy, bool isLocalOnly,
                                                 foundation::LoggerPtr logger, FtsHelpers ftsHelpers,
                                                 std::shared_ptr<const foundation::Clock> clock)
    : OrganizationScopedRepositoryBase(std::move(typeName), std::move(organizationId), std::move(organizationRepository),
                                       isLocalOnly, std::move(logger)),
      m_database(std::move(database)), m_labelHierarchy(std::move(labelHierarchy)), m_ftsHelpers(ftsHelpers),
      m_clock(clock ? std::move(clock) : foundation::Clock::system())
{
}

// Gives back the filter unchanged, in a finished future, when there is none or when descendants
// are not wanted. Otherwise a failed lookup skips the remaining steps and fails the returned
// future.
QFuture<std::optional<ItemsFilter>> ItemsRepositoryImplBase::expandFilterHierarchically(const std::optional<ItemsFilter> &filter) const
{
    if (!filter || !filter->includeDescendants)
        return readyFuture(filter);
    // Copied out of the member so that the continuations hold the hierarchy themselves and do not
    // touch `this`, which may be gone when they run.
    const auto hierarchy = m_labelHierarchy;
    // One list after the other, each replaced by its subtree; the given labels stay in it.
    const auto expand = [hierarchy](const std::optional<QStringList> &ids) -> QFuture<std::optional<QStringList>> {
        // Nothing to expand, and the list is passed on as it was: an absent list stays absent.
        if (!present(ids))
            return readyFuture(ids);
        // Given labels that are not among the descendants are appended: ids [A] with descendants
        // [B, C] give [B, C, A], while descendants [A, B] stay [A, B]. No label is added twice by
        // this step.
        return hierarchy->getDescendantIds(*ids).then(QtFuture::Launch::Sync, [ids](const QStringList &descendants) {
            QStringList result = descendants;
            for (const QString &id : *ids)
                if (!result.contains(id))
                    result.append(id);
            return std::optional<QStringList>(result);
        });
    };
    // The continuations outlive the call, so they capture this copy and not the caller's
    // reference.
    const ItemsFilter original = *filter;
    // Locations, types and tags are looked up in turn, each step carrying the earlier results
    // along, so the filter is rebuilt once when all three are known. Each unwrap flattens a future
    // inside a future into a plain one.
    return expand(original.locationIds)
        .then(QtFuture::Launch::Sync,
              [expand, original](const std::optional<QStringList> &locations) {
                  return expand(original.typeIds).then(QtFuture::Launch::Sync, [expand, original, locations](const std::optional<QStringList> &types) {
                      return expand(original.tagIds).then(QtFuture::Launch::Sync, [original, locations, types](const std::optional<QStringList> &tags) {
                          return std::optional<ItemsFilter>(
                              original.copyWith({.locationIds = locations, .typeIds = types, .tagIds = tags}));
                      });
                  }).unwrap();
              })
        .unwrap();
}

QString ItemsRepositoryImplBase::getOrderingTerm(ItemSortField sortBy, bool descending)
{
    return orderingTerm(sortBy, descending);
}

// The conditions of the filtered query. Most registers hold one organisation, whose index would
// find every item: the organisation is tested on each row found by the filter's indexes or by the
// walk of the order's.
static Conditions filteredConditions(const std::optional<ItemsFilter> &filter, const std::optional<QString> &organizationId,
                                     const foundation::Clock &clock, bool testListsPerRow)
{
    // The organisation's text and value go in first and the filter's follow. For organisation O
    // and a minimum count of 3 the texts are "+items.organizationId = ?" and "items.count >= ?",
    // with the values O and 3.
    Conditions c;
    c.source = testListsPerRow ? RowSource::orderWalk : RowSource::anyIndex;
    // The unary plus keeps the organisation's index out of the plan; the test itself still applies
    // to each row.
    if (organizationId)
        c.add(QStringLiteral("+items.organizationId = ?"), {*organizationId});
    if (filter) {
        const Conditions shared = sharedConditions(*filter, clock, c.source);
        // Texts and values are appended in step, so the nth placeholder keeps meeting the nth
        // value.
        c.texts.append(shared.texts);
        c.values.append(shared.values);
    }
    return c;
}

// A local-only repository gives no organisation, and filteredConditions then leaves the test out
// altogether.
std::optional<QString> ItemsRepositoryImplBase::testedOrganization() const
{
    return isLocalOnly() ? std::nullopt : std::optional<QString>(organizationId());
}

// Tells whether the filter holds any of the three lists that descendant expansion can widen; empty
// lists do not count.
bool ItemsRepositoryImplBase::namesLabelLists(const std::optional<ItemsFilter> &filter)
{
    return filter && (present(filter->locationIds) || present(filter->typeIds) || present(filter->tagIds));
}

// Counts the matches no further than kFewMatches, so a result equal to that limit means "at least
// this many". The lists are used as given: descendants count only if the filter was expanded
// before.
ItemsSqlQuery ItemsRepositoryImplBase::buildFewMatchesQuery(const std::optional<ItemsFilter> &filter) const
{
    const Conditions c = filteredConditions(filter, testedOrganization(), clock(), false);
    QString sql = QStringLiteral("SELECT count(*) AS matches FROM (SELECT 1 FROM items");
    if (!c.texts.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.texts.join(QStringLiteral(" AND "));
    // The limit has to sit inside the subquery, where it stops the reading early. Outside it would
    // apply to the single row holding the count, after everything had been read.
    sql += QStringLiteral(" LIMIT %1)").arg(kFewMatches);
    return {sql, c.values, {QStringLiteral("items")}};
}

// Gives the statements whose rows, taken in list order, make up the page; they select ids only.
// Where there are two, both carry the full limit, because either may have to fill the page alone:
// with 20 rows wanted and 12 dated items, the first 8 undated ones complete it.
QList<ItemsSqlQuery> items_sql::pageStatements(const Conditions &c, ItemSortField sortBy, bool descending, int rows, bool walkOrder,
                                               const QSet<QString> &tables, const QString &with, const QVariantList &withValues)
{
    // The values are joined in the order of the text: those of the leading `with`, then the
    // conditions, then the extra test.
    const auto statement = [&](const QString &extra, const QVariantList &extraValues, const QString &order) {
        QStringList texts = c.texts;
        if (!extra.isEmpty())
            texts.append(extra);
        QString sql = with + kIdsSelect + QStringLiteral(" FROM ") + itemsSource(sortBy, walkOrder);
        if (!texts.isEmpty())
            sql += QStringLiteral(" WHERE ") + texts.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT %1").arg(rows);
        return ItemsSqlQuery{sql, withValues + c.values + extraValues, tables};
    };
    // One statement is enough here: names and counts need no split, and a descending date already
    // has its undated items at the end.
    if (!isDateSort(sortBy) || descending)
        return {statement({}, {}, orderingTerm(sortBy, descending))};
    // Ascending by a date: the dated items by the index, then the undated ones by it. The dated
    // ones are every instant from the smallest on, a range the walk seeks to: "IS NOT NULL" would
    // have it step over every undated item first, which the index holds before them.
    const QString instant = instantColumn(sortBy);
    // Rows that one side's index finds are tested on the date as on the rest: the order's index
    // holds the undated items together, and a small place's would be looked for among all of them.
    const bool oneSide = c.source != RowSource::anyIndex && c.source != RowSource::orderWalk;
    // The plus is put on the tested column alone. The ORDER BY keeps the bare column, so the order
    // itself is unchanged.
    const QString tested = oneSide ? u'+' + instant : instant;
    // The smallest 64-bit integer is below or equal to every instant, while NULL fails the
    // comparison. The two statements thus split the items without overlap or gap, and the second
    // needs no more than the id as its order.
    return {statement(tested + QStringLiteral(" >= ?"), {std::numeric_limits<qint64>::min()}, instant + QStringLiteral(" ASC, items.id ASC")),
            statement(tested + QStringLiteral(" IS NULL"), {}, QStringLiteral("items.id ASC"))};
}

// SQLite's bound on the arms of one compound statement (SQLITE_MAX_COMPOUND_SELECT).
constexpr qsizetype kMaxMergedLocations = 500;

// The page of the items meeting `c` in one of `locations`: per location a walk of the order's
// index within that location, the walks merged by the order's key. SQLite merges the arms of a
// compound ordered by its result columns and reads each arm only as far as the merge takes it, so
// the page costs a seek per location, however many items the locations hold.
static QList<ItemsSqlQuery> locationMergeStatements(const Conditions &c, const QStringList &locations, ItemSortField sortBy,
                                                    bool descending, int rows, const QSet<QString> &tables)
{
    // By name, the walk runs over the keys table, so the id, the key and the location are all
    // taken from there; items is joined because the conditions in `c` name its columns.
    const bool byName = sortBy == ItemSortField::name;
    const QString source = byName ? itemsSource(sortBy, true) : QStringLiteral("items");
    const QString idColumn = byName ? QStringLiteral("item_name_keys.id") : QStringLiteral("items.id");
    const QString keyColumn = byName ? QStringLiteral("item_name_keys.key")
                              : sortBy == ItemSortField::count ? QStringLiteral("items.count")
                                                               : instantColumn(sortBy);
    const QString locationColumn = byName ? QStringLiteral("item_name_keys.locationId") : QStringLiteral("items.locationId");
    // `order` names the compound's result columns: 1 the id, 2 the key.
    const auto merged = [&](const QString &extra, const QVariantList &extraValues, const QString &order) {
        // The location comes first in the text and therefore first among each arm's values below.
        QStringList texts{locationColumn + QStringLiteral(" = ?")};
        texts.append(c.texts);
        if (!extra.isEmpty())
            texts.append(extra);
        const QString arm = QStringLiteral("SELECT %1 AS id, %2 AS orderKey FROM %3 WHERE %4")
                                .arg(idColumn, keyColumn, source, texts.join(QStringLiteral(" AND ")));
        QStringList arms;
        QVariantList values;
        // The arms have the same text and differ in their values, which repeat in full for each
        // one: locations A and B with organisation O bind A, O, B, O. An item has one location, so
        // distinct locations cannot yield it twice, although UNION ALL would keep duplicates.
        for (const QString &location : locations) {
            arms.append(arm);
            values << location << c.values << extraValues;
        }
        // ORDER BY and LIMIT stand after the last arm and so apply to the merged rows, not to that
        // arm. With a single location there is no UNION ALL, and the column numbers still hold.
        return ItemsSqlQuery{arms.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT %1").arg(rows),
                             values, tables};
    };
    const QString direction = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // Key first, then id in the same direction, for example "2 DESC, 1 DESC": the order
    // orderingTerm gives for counts and descending dates.
    if (!isDateSort(sortBy) || descending)
        return {merged({}, {}, u'2' + direction + QStringLiteral(", 1") + direction)};
    // Ascending by a date: the dated items, then the undated ones by id (see pageStatements).
    return {merged(keyColumn + QStringLiteral(" >= ?"), {std::numeric_limits<qint64>::min()}, QStringLiteral("2 ASC, 1 ASC")),
            merged(keyColumn + QStringLiteral(" IS NULL"), {}, QStringLiteral("1 ASC"))};
}

// Builds the id statements of the first page. `walkOrder` is the caller's choice between walking
// the order's index and letting the filter's indexes find the rows; explicit ids or codes override
// it. Without a filter the newest items come first.
QList<ItemsSqlQuery> ItemsRepositoryImplBase::buildFirstPageQueries(const std::optional<ItemsFilter> &filter, int rows,
                                                                    bool walkOrder) const
{
    const ItemSortField sortBy = filter ? filter->sortBy : ItemSortField::createdAt;
    const bool descending = filter ? filter->descending : true;
    // Explicit ids and codes are few: their indexes find them and the order sorts them.
    const bool fewListed = filter && (present(filter->itemIds) || present(filter->ids));
    // The labels and their links are named even if no condition reads them, matching the tables of
    // the full list query.
    const QSet<QString> tables{QStringLiteral("items"), QStringLiteral("labels"), QStringLiteral("items_labels")};
    // Walking the order with a location list would pass over many items of other places, so the
    // walk is done within each location instead.
    if (walkOrder && !fewListed && filter && present(filter->locationIds)) {
        QStringList locations = *filter->locationIds;
        // A location listed twice would get two arms and put its items on the page twice.
        locations.removeDuplicates();
        // Longer lists, which expansion by descendants can produce, fall through to the plain walk
        // below, where the list is tested on each row.
        if (locations.size() <= kMaxMergedLocations) {
            ItemsFilter others = *filter;
            // The arms already pin the location, so the list is taken out of the remaining
            // conditions, or each row would be tested for it again.
            others.locationIds.reset();
            return locationMergeStatements(filteredConditions(others, testedOrganization(), clock(), true), locations, sortBy, descending,
                                           rows, tables);
        }
    }
    // Both calls must get the same answer about walking: conditions written for a walk and a
    // source joined for a search would work against each other.
    const Conditions c = filteredConditions(filter, testedOrganization(), clock(), walkOrder && !fewListed);
    return pageStatements(c, sortBy, descending, rows, walkOrder && !fewListed, tables);
}

// The complete list, without a limit, as whole rows. It begins with rowsSelect so that idsOnly can
// derive the id version from it.
ItemsSqlQuery ItemsRepositoryImplBase::buildFilteredQuery(const std::optional<ItemsFilter> &filter) const
{
    // False leaves the filter's indexes free to find the rows; the order is then applied to what
    // they found.
    const Conditions c = filteredConditions(filter, testedOrganization(), clock(), false);
    // No joins: no condition reads the joined tables (tags are tested by a subquery), the joined
    // rows only repeated items, and the database cannot index the right side of an outer join over
    // these views, which made every item scan all links. The tables stay watched.
    QString sql = rowsSelect() + QStringLiteral(" FROM ") + itemsSource(filter ? filter->sortBy : ItemSortField::createdAt, false);
    if (!c.texts.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.texts.join(QStringLiteral(" AND "));
    // The source above and the order here must follow from the same sort field, since sorting by
    // name needs the keys table that itemsSource joins for it.
    sql += QStringLiteral(" ORDER BY ") +
           (filter ? getOrderingTerm(filter->sortBy, filter->descending) : getOrderingTerm(ItemSortField::createdAt, true));
    return {sql, c.values, {QStringLiteral("items"), QStringLiteral("labels"), QStringLiteral("items_labels")}};
}

// Finds items whose code contains the text anywhere: "042" becomes "%042%" and matches "BX-042".
// The pattern is bound before the organisation, in the order of their placeholders.
ItemsSqlQuery ItemsRepositoryImplBase::buildCodeTopUpQuery(const QString &text) const
{
    // The range leaves out only items without a code, which no pattern matches: with it SQLite
    // reads the codes from their index and reads the rows of the matching items alone, where
    // testing the pattern on every item's row read the whole register.
    return {rowsSelect() + QStringLiteral(" FROM items WHERE items.itemId >= '' AND items.itemId LIKE ? AND +items.organizationId = ?"),
            {QStringLiteral("%") + text + QStringLiteral("%"), organizationId()},
            {QStringLiteral("items")}};
}

// Reads the items whose code contains the text and returns just those missing from `found`, so the
// caller can append the answer without creating repeats.
QFuture<QList<Item>> ItemsRepositoryImplBase::likeTopUp(const QString &text, const QList<Item> &found) const
{
    const ItemsSqlQuery topUp = buildCodeTopUpQuery(text);
    return m_database
        ->getAll(topUp.sql, topUp.parameters)
        .then(QtFuture::Launch::Sync, [found](const replivo::ResultSet &rows) {
            // A set, so that each row costs one lookup however many items were already found.
            QSet<QString> ids;
            for (const Item &item : found)
                ids.insert(item.id);
            QList<Item> extra;
            for (const Item &item : itemsToDomain(rows)) {
                if (!ids.contains(item.id))
                    extra.append(item);
            }
            return extra;
        });
}

// The id version of likeTopUp. It derives its statement from the same query, so both reads add the
// same items.
QFuture<QStringList> ItemsRepositoryImplBase::likeTopUpIds(const QString &text, const QStringList &found) const
{
    const ItemsSqlQuery topUp = buildCodeTopUpQuery(text).idsOnly();
    return m_database
        ->getAll(topUp.sql, topUp.parameters)
        .then(QtFuture::Launch::Sync, [found](const replivo::ResultSet &rows) {
            const QSet<QString> known(found.cbegin(), found.cend());
            QStringList extra;
            for (const auto &row : rows) {
                const QString id = row["id"].toString();
                if (!known.contains(id))
                    extra.append(id);
            }
            return extra;
        });
}

// Reads the items in the order of `ids`, on a connection the caller already has open. Ids without
// a row are skipped: C, A, X with no row for X gives C, A.
QList<Item> ItemsRepositoryImplBase::readItemsByIds(replivo::SqliteConnection &c, const QStringList &ids)
{
    // Saves a statement that could not find anything.
    if (ids.isEmpty())
        return {};
    // An IN list says nothing about the order of the rows, so they are gathered by id first and
    // then placed by the loop over `ids`.
    QHash<QString, Item> byId;
    for (const Item &item : itemsToDomain(c.execute(rowsSelect() + QStringLiteral(" FROM items WHERE ") + inBoundList(QStringLiteral("id")),
                                                    {boundList(ids)})))
        byId.insert(item.id, item);
    QList<Item> ordered;
    ordered.reserve(byId.size());
    for (const QString &id : ids) {
        const auto it = byId.constFind(id);
        if (it != byId.cend())
            ordered.append(*it);
    }
    return ordered;
}

// The ids of a statement's rows in order, each once.
static QFuture<QStringList> uniqueIdsOf(const std::shared_ptr<replivo::PowerSyncDatabase> &database, const ItemsSqlQuery &query)
{
    // Does for ids what uniqueItems does for items: the first occurrence stays, in the statement's
    // order.
    return database->getAll(query.sql, query.parameters).then(QtFuture::Launch::Sync, [](const replivo::ResultSet &rows) {
        QStringList ids;
        ids.reserve(rows.size());
        QSet<QString> seen;
        for (const auto &row : rows) {
            QString id = row["id"].toString();
            if (seen.contains(id))
                continue;
            // Has to come before the append, which moves the text out of `id`.
            seen.insert(id);
            ids.append(std::move(id));
        }
        return ids;
    });
}

// Expands the filter, picks the filtered or the full text query and wraps it in two reads, `run`
// for items and `runIds` for ids. The statement and its values are fixed here: running it again
// sees new rows, but relative dates and label descendants stay as they were when it was prepared.
QFuture<PreparedItemsQuery> ItemsRepositoryImplBase::prepareItemsQuery(const std::optional<ItemsFilter> &filter,
                                                                       const QString &interfaceName, const QString &operation) const
{
    const auto database = m_database;
    const auto logger = this->logger();
    const QString prefix = interfaceName + u'.' + operation;
    // The prepared query may outlive the caller's reference to the repository.
    const auto engine = shared_from_this();
    return expandFilterHierarchically(filter)
        .then(QtFuture::Launch::Sync,
              [engine, database, logger, prefix](const std::optional<ItemsFilter> &expanded) -> QFuture<PreparedItemsQuery> {
                  // A search text without a letter or digit, such as "--", gives the text index
                  // nothing to look for and is treated like no search. An absent text is tested as
                  // an empty one.
                  if (!expanded || !FtsHelpers::hasLetterOrDigit(expanded->searchQuery.value_or(QString()))) {
                      logger->debug(prefix + QStringLiteral(": Using filtered query"));
                      const ItemsSqlQuery query = engine->buildFilteredQuery(expanded);
                      logger->info(QStringLiteral("Querying items: ") + query.sql);
                      // These reads capture the database and the finished query, so they no longer
                      // need the repository itself.
                      return readyFuture(withNameKeys(database, expanded, PreparedItemsQuery{query.tables, [database, query, logger, prefix] {
                          return database->getAll(query.sql, query.parameters).then(QtFuture::Launch::Sync, [logger, prefix](const replivo::ResultSet &rows) {
                              const QList<Item> unique = uniqueItems(itemsToDomain(rows));
                              logger->debug(prefix + QStringLiteral(": Query returned %1 unique items (from %2)").arg(unique.size()).arg(rows.size()));
                              return unique;
                          });
                      }, [database, ids = query.idsOnly()] { return uniqueIdsOf(database, ids); }}));
                  }
                  logger->debug(prefix + QStringLiteral(": Using FTS query"));
                  // Can be dereferenced because a missing search text has taken the branch above.
                  const QString searchText = *expanded->searchQuery;
                  return engine->buildEnhancedFtsQuery(*expanded).then(
                      QtFuture::Launch::Sync, [engine, database, logger, prefix, searchText, expanded](const ItemsSqlQuery &query) {
                          // Both reads below hold `engine`, since the top-up calls its methods
                          // when they run, possibly long after this function has returned.
                          return withNameKeys(database, expanded, PreparedItemsQuery{query.tables, [engine, database, query, logger, prefix, searchText] {
                              return database->getAll(query.sql, query.parameters)
                                  .then(QtFuture::Launch::Sync, [engine, logger, prefix, searchText](const replivo::ResultSet &rows) -> QFuture<QList<Item>> {
                                      const QList<Item> found = uniqueItems(itemsToDomain(rows));
                                      logger->debug(prefix + QStringLiteral(": FTS returned %1 items").arg(found.size()));
                                      // The second read is made only for texts that look like the
                                      // end of a code; other searches stop at what the text index
                                      // found.
                                      if (!isLikelySuffixQuery(searchText))
                                          return readyFuture(found);
                                      return engine->likeTopUp(searchText, found)
                                          .then(QtFuture::Launch::Sync, [found, logger, prefix, searchText](const QList<Item> &extra) {
                                              if (!extra.isEmpty())
                                                  logger->debug(prefix + QStringLiteral(": LIKE added %1 extra items for \"%2\"").arg(extra.size()).arg(searchText));
                                              // The extra items go after the found ones, whatever
                                              // the sort of the list, and likeTopUp has already
                                              // removed those in `found`.
                                              return found + extra;
                                          });
                                  })
                                  .unwrap();
                          }, [engine, database, ids = query.idsOnly(), searchText] {
                              // Follows the same steps as the item read, with the same suffix test
                              // and top-up, so that ids and items agree in content and order. A
                              // change to one has to be made in the other.
                              return uniqueIdsOf(database, ids)
                                  .then(QtFuture::Launch::Sync, [engine, searchText](const QStringList &found) -> QFuture<QStringList> {
                                      if (!isLikelySuffixQuery(searchText))
                                          return readyFuture(found);
                                      return engine->likeTopUpIds(searchText, found).then(
                                          QtFuture::Launch::Sync, [found](const QStringList &extra) { return found + extra; });
                                  })
                                  .unwrap();
                          }});
                      });
              })
        .unwrap();
}

} // namespace tovrik

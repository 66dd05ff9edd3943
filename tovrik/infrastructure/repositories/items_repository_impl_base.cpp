#include "tovrik/infrastructure/repositories/items_repository_impl_base.h"

#include "tovrik/infrastructure/mappers/item_mapper.h"
#include "tovrik/infrastructure/database/bound_list.h"
#include "tovrik/infrastructure/database/fts5_tables.h"
#include "tovrik/infrastructure/database/item_name_keys.h"
#include "tovrik/infrastructure/database/step_budget.h"
#include "tovrik/infrastructure/database/stored_instant.h"
#include "tovrik/infrastructure/database/tables/items_table.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"

#include "tovrik/domain/value/enum_names.h"

#include <QRegularExpression>

#include <limits>

namespace tovrik {

namespace {

struct Conditions {
    QStringList texts;
    QVariantList values;
    // Label and user lists tested on each row (a unary "+" keeps SQLite from choosing their
    // indexes), so that a page walks the index of its order instead.
    bool testListsPerRow = false;

    void add(const QString &text, const QVariantList &bound = {})
    {
        texts.append(text);
        values.append(bound);
    }
    void addIn(const QString &column, const QStringList &ids) { add(inBoundList(column), {boundList(ids)}); }
    void addListIn(const QString &column, const QStringList &ids) { addIn(testListsPerRow ? u'+' + column : column, ids); }
    // Stored date texts mix "Z" and offset forms; they are compared as instants to the microsecond.
    void addDate(const QString &column, const char *op, const foundation::DateTime &bound)
    {
        add(instantOf(column) + u' ' + QLatin1String(op) + QStringLiteral(" ?"), {instantValue(bound)});
    }
    // Up to the end of the bound's day (23:59:59.999999 local time).
    void addUpToEndOfDay(const QString &column, const foundation::DateTime &bound)
    {
        addDate(column, "<=", bound.endOfDay());
    }
};

bool present(const std::optional<QStringList> &list)
{
    return list && !list->isEmpty();
}

bool isNotVerifiedPreset(VerificationFilterPreset preset)
{
    return preset == VerificationFilterPreset::notVerifiedLast3Months ||
           preset == VerificationFilterPreset::notVerifiedLast6Months || preset == VerificationFilterPreset::notVerifiedLastYear;
}

bool isNotPrintedPreset(LastPrintedFilterPreset preset)
{
    return preset == LastPrintedFilterPreset::notPrintedThisWeek || preset == LastPrintedFilterPreset::notPrintedThisMonth ||
           preset == LastPrintedFilterPreset::notPrintedLast3Months;
}

// The conditions both paths share, in the full-text statement's order.
Conditions sharedConditions(const ItemsFilter &filter, const foundation::Clock &clock, bool testListsPerRow = false)
{
    Conditions c;
    c.testListsPerRow = testListsPerRow;
    if (present(filter.locationIds))
        c.addListIn(QStringLiteral("items.locationId"), *filter.locationIds);
    if (present(filter.typeIds))
        c.addListIn(QStringLiteral("items.typeId"), *filter.typeIds);
    if (const auto before = filter.effectiveExpiringBefore(clock))
        c.addUpToEndOfDay(QStringLiteral("items.expirationDate"), *before);
    if (const auto after = filter.effectiveExpiringAfter(clock))
        c.addDate(QStringLiteral("items.expirationDate"), ">=", *after);
    const auto checkinBefore = filter.effectiveLastCheckinBefore(clock);
    if (isNotVerifiedPreset(filter.verificationPreset)) {
        if (checkinBefore)
            c.add(QStringLiteral("(items.lastCheckinDatetime IS NULL OR %1 < ?)").arg(instantOf(QStringLiteral("items.lastCheckinDatetime"))),
                  {instantValue(*checkinBefore)});
    } else if (filter.verificationPreset == VerificationFilterPreset::unverified) {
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
    if (filter.instancesTypes && !filter.instancesTypes->isEmpty()) {
        QStringList names;
        for (const auto type : *filter.instancesTypes)
            names.append(enumName(type));
        c.addListIn(QStringLiteral("items.instancesType"), names);
    }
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
    if (present(filter.tagIds))
        c.add(QStringLiteral("%1 IN (SELECT itemId FROM items_labels WHERE %2)")
                  .arg(testListsPerRow ? QStringLiteral("+items.id") : QStringLiteral("items.id"), inBoundList(QStringLiteral("labelId"))),
              {boundList(*filter.tagIds)});
    const auto printedBefore = filter.effectiveLastPrintedBefore(clock);
    switch (filter.lastPrintedPreset) {
    case LastPrintedFilterPreset::none:
        break;
    case LastPrintedFilterPreset::neverPrinted:
        c.add(QStringLiteral("items.lastPrintedAt IS NULL"));
        break;
    default:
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

// The view's instant column of a date sort: the index of the order holds it.
QString instantColumn(ItemSortField sortBy)
{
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

bool isDateSort(ItemSortField sortBy) { return !instantColumn(sortBy).isEmpty(); }

// A list's order, the id breaking ties in the same direction. Items without a date come last in
// either direction, by id.
QString orderingTerm(ItemSortField sortBy, bool descending)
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
    return QStringLiteral("%1 IS NULL, %1 ASC").arg(instant) + tieBreak;
}

// What a statement of the list's order reads: the name order is the walk of the items' name keys
// (`walkOrder`), or their lookup for the items read otherwise. A whole list walked by the keys
// would read the items in random order, several times slower than reading them and sorting.
QString itemsSource(ItemSortField sortBy, bool walkOrder)
{
    if (sortBy != ItemSortField::name)
        return QStringLiteral("items");
    return walkOrder ? QStringLiteral("item_name_keys CROSS JOIN items ON items.id = item_name_keys.id")
                     : QStringLiteral("items CROSS JOIN item_name_keys ON item_name_keys.id = items.id");
}

bool sortsByName(const std::optional<ItemsFilter> &filter) { return filter && filter->sortBy == ItemSortField::name; }

// `read` once the name keys are current, when the filter sorts by name.
template <typename Read>
auto afterNameKeys(const std::shared_ptr<replivo::PowerSyncDatabase> &database, const std::optional<ItemsFilter> &filter, Read read)
{
    if (!sortsByName(filter))
        return read();
    return refreshItemNameKeys(database).then(QtFuture::Launch::Sync, std::move(read)).unwrap();
}

// The prepared reads, each once the name keys are current when the list sorts by name.
PreparedItemsQuery withNameKeys(const std::shared_ptr<replivo::PowerSyncDatabase> &database, const std::optional<ItemsFilter> &filter,
                                PreparedItemsQuery prepared)
{
    if (!sortsByName(filter))
        return prepared;
    prepared.run = [database, filter, run = prepared.run] { return afterNameKeys(database, filter, run); };
    prepared.runIds = [database, filter, runIds = prepared.runIds] { return afterNameKeys(database, filter, runIds); };
    return prepared;
}

// The select list every items statement starts its main SELECT with; idsOnly() swaps it. The
// columns the mapper reads, not the view's instant columns (each an expression over the stored
// text, which "items.*" would compute for every row read).
const QString &rowsSelect()
{
    static const QString select = [] {
        QStringList columns;
        for (const ColumnDeclaration &column : ItemRow::descriptor().columns())
            columns.append(QStringLiteral("items.") + column.name);
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
    }();
    return select;
}
const QLatin1String kIdsSelect("SELECT items.id");

} // namespace

ItemsSqlQuery ItemsSqlQuery::idsOnly() const
{
    ItemsSqlQuery ids = *this;
    const qsizetype at = sql.indexOf(rowsSelect());
    Q_ASSERT(at >= 0);
    if (at >= 0)
        ids.sql.replace(at, rowsSelect().size(), kIdsSelect);
    return ids;
}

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

QFuture<std::optional<ItemsFilter>> ItemsRepositoryImplBase::expandFilterHierarchically(const std::optional<ItemsFilter> &filter) const
{
    if (!filter || !filter->includeDescendants)
        return readyFuture(filter);
    const auto hierarchy = m_labelHierarchy;
    // One list after the other, each replaced by its subtree; the given labels stay in it.
    const auto expand = [hierarchy](const std::optional<QStringList> &ids) -> QFuture<std::optional<QStringList>> {
        if (!present(ids))
            return readyFuture(ids);
        return hierarchy->getDescendantIds(*ids).then(QtFuture::Launch::Sync, [ids](const QStringList &descendants) {
            QStringList result = descendants;
            for (const QString &id : *ids)
                if (!result.contains(id))
                    result.append(id);
            return std::optional<QStringList>(result);
        });
    };
    const ItemsFilter original = *filter;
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
    Conditions c;
    if (organizationId)
        c.add(QStringLiteral("+items.organizationId = ?"), {*organizationId});
    if (filter) {
        const Conditions shared = sharedConditions(*filter, clock, testListsPerRow);
        c.texts.append(shared.texts);
        c.values.append(shared.values);
    }
    return c;
}

std::optional<QString> ItemsRepositoryImplBase::testedOrganization() const
{
    return isLocalOnly() ? std::nullopt : std::optional<QString>(organizationId());
}

bool ItemsRepositoryImplBase::namesLabelLists(const std::optional<ItemsFilter> &filter)
{
    return filter && (present(filter->locationIds) || present(filter->typeIds) || present(filter->tagIds));
}

ItemsSqlQuery ItemsRepositoryImplBase::buildFewMatchesQuery(const std::optional<ItemsFilter> &filter) const
{
    const Conditions c = filteredConditions(filter, testedOrganization(), clock(), false);
    QString sql = QStringLiteral("SELECT count(*) AS matches FROM (SELECT 1 FROM items");
    if (!c.texts.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.texts.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" LIMIT %1)").arg(kFewMatches);
    return {sql, c.values, {QStringLiteral("items")}};
}

// The statements of the first `rows` ids of the items meeting `c` in the list's order, each a walk
// of the order's index that stops after the page (when the conditions let the database choose it),
// run in turn until `rows` ids are read. `with` is a common table expression the conditions read.
static QList<ItemsSqlQuery> pageStatements(const Conditions &c, ItemSortField sortBy, bool descending, int rows, bool walkOrder,
                                           const QSet<QString> &tables, const QString &with = {}, const QVariantList &withValues = {})
{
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
    if (!isDateSort(sortBy) || descending)
        return {statement({}, {}, orderingTerm(sortBy, descending))};
    // Ascending by a date: the dated items by the index, then the undated ones by it. The dated
    // ones are every instant from the smallest on, a range the walk seeks to: "IS NOT NULL" would
    // have it step over every undated item first, which the index holds before them.
    const QString instant = instantColumn(sortBy);
    return {statement(instant + QStringLiteral(" >= ?"), {std::numeric_limits<qint64>::min()}, instant + QStringLiteral(" ASC, items.id ASC")),
            statement(instant + QStringLiteral(" IS NULL"), {}, QStringLiteral("items.id ASC"))};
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
    const bool byName = sortBy == ItemSortField::name;
    const QString source = byName ? itemsSource(sortBy, true) : QStringLiteral("items");
    const QString idColumn = byName ? QStringLiteral("item_name_keys.id") : QStringLiteral("items.id");
    const QString keyColumn = byName ? QStringLiteral("item_name_keys.key")
                              : sortBy == ItemSortField::count ? QStringLiteral("items.count")
                                                               : instantColumn(sortBy);
    const QString locationColumn = byName ? QStringLiteral("item_name_keys.locationId") : QStringLiteral("items.locationId");
    // `order` names the compound's result columns: 1 the id, 2 the key.
    const auto merged = [&](const QString &extra, const QVariantList &extraValues, const QString &order) {
        QStringList texts{locationColumn + QStringLiteral(" = ?")};
        texts.append(c.texts);
        if (!extra.isEmpty())
            texts.append(extra);
        const QString arm = QStringLiteral("SELECT %1 AS id, %2 AS orderKey FROM %3 WHERE %4")
                                .arg(idColumn, keyColumn, source, texts.join(QStringLiteral(" AND ")));
        QStringList arms;
        QVariantList values;
        for (const QString &location : locations) {
            arms.append(arm);
            values << location << c.values << extraValues;
        }
        return ItemsSqlQuery{arms.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT %1").arg(rows),
                             values, tables};
    };
    const QString direction = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    if (!isDateSort(sortBy) || descending)
        return {merged({}, {}, u'2' + direction + QStringLiteral(", 1") + direction)};
    // Ascending by a date: the dated items, then the undated ones by id (see pageStatements).
    return {merged(keyColumn + QStringLiteral(" >= ?"), {std::numeric_limits<qint64>::min()}, QStringLiteral("2 ASC, 1 ASC")),
            merged(keyColumn + QStringLiteral(" IS NULL"), {}, QStringLiteral("1 ASC"))};
}

QList<ItemsSqlQuery> ItemsRepositoryImplBase::buildFirstPageQueries(const std::optional<ItemsFilter> &filter, int rows,
                                                                    bool walkOrder) const
{
    const ItemSortField sortBy = filter ? filter->sortBy : ItemSortField::createdAt;
    const bool descending = filter ? filter->descending : true;
    // Explicit ids and codes are few: their indexes find them and the order sorts them.
    const bool fewListed = filter && (present(filter->itemIds) || present(filter->ids));
    const QSet<QString> tables{QStringLiteral("items"), QStringLiteral("labels"), QStringLiteral("items_labels")};
    if (walkOrder && !fewListed && filter && present(filter->locationIds)) {
        QStringList locations = *filter->locationIds;
        locations.removeDuplicates();
        if (locations.size() <= kMaxMergedLocations) {
            ItemsFilter others = *filter;
            others.locationIds.reset();
            return locationMergeStatements(filteredConditions(others, testedOrganization(), clock(), true), locations, sortBy, descending,
                                           rows, tables);
        }
    }
    const Conditions c = filteredConditions(filter, testedOrganization(), clock(), walkOrder && !fewListed);
    return pageStatements(c, sortBy, descending, rows, walkOrder && !fewListed, tables);
}

ItemsSqlQuery ItemsRepositoryImplBase::buildFilteredQuery(const std::optional<ItemsFilter> &filter) const
{
    const Conditions c = filteredConditions(filter, testedOrganization(), clock(), false);
    // No joins: no condition reads the joined tables (tags are tested by a subquery), the joined
    // rows only repeated items, and the database cannot index the right side of an outer join over
    // these views, which made every item scan all links. The tables stay watched.
    QString sql = rowsSelect() + QStringLiteral(" FROM ") + itemsSource(filter ? filter->sortBy : ItemSortField::createdAt, false);
    if (!c.texts.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.texts.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") +
           (filter ? getOrderingTerm(filter->sortBy, filter->descending) : getOrderingTerm(ItemSortField::createdAt, true));
    return {sql, c.values, {QStringLiteral("items"), QStringLiteral("labels"), QStringLiteral("items_labels")}};
}

QString ItemsRepositoryImplBase::getSortFieldForOrderBy(const ItemsFilter &filter)
{
    return orderingTerm(filter.sortBy, filter.descending);
}

std::pair<QString, QVariantList> ItemsRepositoryImplBase::buildRankingExpression(const QList<ExpandedSearchTerm> &terms)
{
    // A first term that matched no label is matched by every result through the item's own
    // text (that is its whole clause), so every row ranks 0.
    if (!rankingNeedsFirstTermItems(terms))
        return {QStringLiteral("0"), {}};
    const QString term = terms.first().term;
    const QString labelMatch = QStringLiteral("(SELECT id FROM fts_labels WHERE fts_labels MATCH ?)");
    return {QStringLiteral("CASE WHEN items.%3 IN (SELECT rowNumber FROM %1) THEN 0 "
                           "WHEN items.locationId IN %2 THEN 1 WHEN items.typeId IN %2 THEN 1 "
                           "WHEN items.id IN (SELECT itemId FROM items_labels WHERE labelId IN %2) THEN 1 ELSE 2 END")
                .arg(QLatin1String(kFirstTermItems), labelMatch, QLatin1String(kItemsRowNumberColumn)),
            {term, term, term}};
}

bool ItemsRepositoryImplBase::rankingNeedsFirstTermItems(const QList<ExpandedSearchTerm> &terms)
{
    return !terms.isEmpty() && !terms.first().labelIds.isEmpty();
}

QFuture<QList<ExpandedSearchTerm>> ItemsRepositoryImplBase::expandSearchTerms(const QString &searchQuery) const
{
    const QStringList terms = m_ftsHelpers.splitAndEscapeTerms(searchQuery);
    const auto hierarchy = m_labelHierarchy;
    const auto logger = this->logger();
    // One term after the other.
    auto step = std::make_shared<std::function<QFuture<QList<ExpandedSearchTerm>>(QList<ExpandedSearchTerm>)>>();
    *step = [terms, hierarchy, logger, weakStep = std::weak_ptr(step)](QList<ExpandedSearchTerm> done) -> QFuture<QList<ExpandedSearchTerm>> {
        if (done.size() == terms.size()) {
            logger->debug(QStringLiteral("ItemsRepository._expandSearchTerms: %1 terms expanded").arg(terms.size()));
            return readyFuture(done);
        }
        const QString term = terms.at(done.size());
        const auto next = weakStep.lock();
        return hierarchy->findLabelsWithDescendants(term)
            .then(QtFuture::Launch::Sync, [done, term, next](const QStringList &labelIds) mutable {
                done.append({term, labelIds});
                return (*next)(done);
            })
            .unwrap();
    };
    // The future keeps the step alive until the last term is done.
    return (*step)({}).then(QtFuture::Launch::Sync, [step](const QList<ExpandedSearchTerm> &all) { return all; });
}

namespace {

// A search's terms as conditions on each item row. A term matches an item by the item's own text
// (its full-text entry, found by the row's number in the raw table the view reads, which is the
// full-text row's key: no id is read from the index and no item looked up by id) or, when the term
// names labels, by its location or type (tested on the row) or by a tag (through the item's
// links). Terms that name no label are intersected inside the full-text index in one MATCH. No id
// sets of the labels' items are built: with many labels they held most of the register.
struct SearchParts {
    // The common table expression of the first term's own-text matches, which the ranking and
    // the term's condition share.
    QString with;
    QVariantList withValues;
    Conditions terms;
    // The text-only terms' MATCH, empty when every term names labels.
    QString textOnlyMatch;
};

// With `walkOrder` the full-text matches are tested on each row (a unary "+" keeps SQLite from
// looking the matches up by row number), so that a page walks the index of its order.
SearchParts searchParts(const QList<ExpandedSearchTerm> &terms, bool walkOrder)
{
    SearchParts parts;
    const QString matchedRows = fullTextMatchedRows(QStringLiteral("items"));
    const QString rowNumber = QStringLiteral("items.") + QLatin1String(kItemsRowNumberColumn);
    const QString row = walkOrder ? u'+' + rowNumber : rowNumber;
    const bool withFirstTermItems = ItemsRepositoryImplBase::rankingNeedsFirstTermItems(terms);
    if (withFirstTermItems) {
        parts.with = QStringLiteral("WITH %1(rowNumber) AS MATERIALIZED (%2) ").arg(QLatin1String(ItemsRepositoryImplBase::kFirstTermItems), matchedRows);
        parts.withValues.append(terms.first().term);
    }
    QStringList textOnly;
    for (const auto &expanded : terms)
        if (expanded.labelIds.isEmpty())
            textOnly.append(expanded.term);
    if (!textOnly.isEmpty()) {
        parts.textOnlyMatch = textOnly.join(QStringLiteral(" AND "));
        parts.terms.add(row + QStringLiteral(" IN (") + matchedRows + u')', {parts.textOnlyMatch});
    }
    for (qsizetype t = 0; t < terms.size(); ++t) {
        const auto &expanded = terms.at(t);
        if (expanded.labelIds.isEmpty())
            continue;
        QVariantList values;
        QString ownText = QStringLiteral("+%1 IN (SELECT rowNumber FROM %2)").arg(rowNumber, QLatin1String(ItemsRepositoryImplBase::kFirstTermItems));
        if (t > 0 || !withFirstTermItems) {
            ownText = u'+' + rowNumber + QStringLiteral(" IN (") + matchedRows + u')';
            values.append(expanded.term);
        }
        const QVariant labelIds = boundList(expanded.labelIds);
        values << labelIds << labelIds << labelIds;
        parts.terms.add(QStringLiteral("(%1 OR %2 OR %3 OR EXISTS (SELECT 1 FROM items_labels WHERE items_labels.itemId = items.id AND %4))")
                            .arg(ownText, inBoundList(QStringLiteral("+items.locationId")), inBoundList(QStringLiteral("+items.typeId")),
                                 inBoundList(QStringLiteral("items_labels.labelId"))),
                        values);
    }
    return parts;
}

const QSet<QString> &searchTables()
{
    static const QSet<QString> tables{QStringLiteral("items"), QStringLiteral("labels"), QStringLiteral("items_labels"),
                                      QStringLiteral("label_hierarchy")};
    return tables;
}

} // namespace

// The organisation's items that meet the filter and the search's terms.
static Conditions searchConditions(const ItemsFilter &filter, const QString &organizationId, const foundation::Clock &clock,
                                   const Conditions &terms, bool walkOrder)
{
    Conditions c;
    c.add(QStringLiteral("+items.organizationId = ?"), {organizationId});
    const Conditions shared = sharedConditions(filter, clock, walkOrder);
    c.texts.append(shared.texts);
    c.values.append(shared.values);
    c.texts.append(terms.texts);
    c.values.append(terms.values);
    return c;
}

ItemsSqlQuery ItemsRepositoryImplBase::buildSearchQuery(const ItemsFilter &filter, const QList<ExpandedSearchTerm> &terms) const
{
    if (terms.isEmpty())
        return ItemsSqlQuery{rowsSelect() + QStringLiteral(" FROM items WHERE 0"), {}, {QStringLiteral("items")}};
    const SearchParts parts = searchParts(terms, false);
    const Conditions c = searchConditions(filter, organizationId(), clock(), parts.terms, false);
    const auto ranking = buildRankingExpression(terms);
    // Each item comes from `items` once: no DISTINCT is needed.
    const QString sql = parts.with + rowsSelect() +
                        QStringLiteral(", %1 AS search_rank FROM %2 WHERE %3 ORDER BY search_rank ASC, %4")
                            .arg(ranking.first, itemsSource(filter.sortBy, false), c.texts.join(QStringLiteral(" AND ")),
                                 getSortFieldForOrderBy(filter));
    return ItemsSqlQuery{sql, parts.withValues + ranking.second + c.values, searchTables()};
}

QList<ItemsSqlQuery> ItemsRepositoryImplBase::buildSearchFirstPageQueries(const ItemsFilter &filter, const QList<ExpandedSearchTerm> &terms,
                                                                          int rows, bool walkOrder) const
{
    if (terms.isEmpty())
        return {};
    const SearchParts parts = searchParts(terms, walkOrder);
    const Conditions c = searchConditions(filter, organizationId(), clock(), parts.terms, walkOrder);
    if (!rankingNeedsFirstTermItems(terms))
        return pageStatements(c, filter.sortBy, filter.descending, rows, walkOrder, searchTables(), parts.with, parts.withValues);
    // The ranks one after the other, each in the list's order.
    const auto ranking = buildRankingExpression(terms);
    QList<ItemsSqlQuery> statements;
    for (int rank = 0; rank <= 2; ++rank) {
        Conditions ranked = c;
        ranked.add(QStringLiteral("(%1) = %2").arg(ranking.first).arg(rank), ranking.second);
        statements.append(pageStatements(ranked, filter.sortBy, filter.descending, rows, walkOrder, searchTables(), parts.with, parts.withValues));
    }
    return statements;
}

ItemsSqlQuery ItemsRepositoryImplBase::buildFewTextMatchesQuery(const QList<ExpandedSearchTerm> &terms)
{
    const QString match = searchParts(terms, false).textOnlyMatch;
    if (match.isEmpty())
        return {};
    return {QStringLiteral("SELECT count(*) AS matches FROM (SELECT 1 FROM fts_items WHERE fts_items MATCH ? LIMIT %1)").arg(kFewMatches),
            {match}, {QStringLiteral("items")}};
}

QFuture<ItemsSqlQuery> ItemsRepositoryImplBase::buildEnhancedFtsQuery(const ItemsFilter &filter) const
{
    const auto engine = shared_from_this();
    return expandSearchTerms(filter.searchQuery.value_or(QString()))
        .then(QtFuture::Launch::Sync, [engine, filter](const QList<ExpandedSearchTerm> &terms) { return engine->buildSearchQuery(filter, terms); });
}

bool ItemsRepositoryImplBase::isLikelySuffixQuery(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]+$"));
    return text.size() >= 2 && text.size() <= 10 && shape.match(text).hasMatch();
}

QFuture<QList<Item>> ItemsRepositoryImplBase::likeTopUp(const QString &text, const QList<Item> &found) const
{
    return m_database
        ->getAll(rowsSelect() + QStringLiteral(" FROM items WHERE itemId LIKE ? AND organizationId = ?"),
                 {QStringLiteral("%") + text + QStringLiteral("%"), organizationId()})
        .then(QtFuture::Launch::Sync, [found](const replivo::ResultSet &rows) {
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

QFuture<QStringList> ItemsRepositoryImplBase::likeTopUpIds(const QString &text, const QStringList &found) const
{
    return m_database
        ->getAll(QStringLiteral("SELECT id FROM items WHERE itemId LIKE ? AND organizationId = ?"),
                 {QStringLiteral("%") + text + QStringLiteral("%"), organizationId()})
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

QList<Item> ItemsRepositoryImplBase::readItemsByIds(replivo::SqliteConnection &c, const QStringList &ids)
{
    if (ids.isEmpty())
        return {};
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
    return database->getAll(query.sql, query.parameters).then(QtFuture::Launch::Sync, [](const replivo::ResultSet &rows) {
        QStringList ids;
        ids.reserve(rows.size());
        QSet<QString> seen;
        for (const auto &row : rows) {
            QString id = row["id"].toString();
            if (seen.contains(id))
                continue;
            seen.insert(id);
            ids.append(std::move(id));
        }
        return ids;
    });
}

// The ids the statements answer, read on `c`, each run only while fewer than `rows` are read.
static QStringList pageIdsOn(replivo::SqliteConnection &c, const QList<ItemsSqlQuery> &pages, int rows)
{
    QStringList read;
    for (const ItemsSqlQuery &page : pages) {
        if (read.size() >= rows)
            break;
        for (const auto &row : c.execute(page.sql, page.parameters))
            if (read.size() < rows)
                read.append(row["id"].toString());
    }
    return read;
}

// The page of `ids` read on `c`, with the rows `readRows` reads of them there.
static ItemsFirstPage pageOn(replivo::SqliteConnection &c, QStringList ids, const ItemsRepositoryImplBase::PageRowsReader &readRows)
{
    ItemsFirstPage page{std::move(ids), {}};
    if (readRows && !page.ids.isEmpty())
        page.rows = readRows(c, page.ids);
    return page;
}

// The same in one job of the database's thread.
static QFuture<ItemsFirstPage> idsOfPages(const std::shared_ptr<replivo::PowerSyncDatabase> &database, QList<ItemsSqlQuery> pages, int rows,
                                          ItemsRepositoryImplBase::PageRowsReader readRows)
{
    if (pages.isEmpty())
        return readyFuture(ItemsFirstPage{});
    return database->read([pages = std::move(pages), rows, readRows = std::move(readRows)](replivo::SqliteConnection &c) {
        return pageOn(c, pageIdsOn(c, pages, rows), readRows);
    });
}

// How far a walk may go, and where it says that it ran long.
struct WalkBound {
    int steps;
    foundation::LoggerPtr logger;
};

// The ids of the page by the walk of the order, or, when the walk runs past its bound, by the
// sorted statements (the matches found by the label lists' or the full-text index, then sorted);
// in one job of the database's thread.
static QFuture<ItemsFirstPage> idsOfBoundedWalk(const std::shared_ptr<replivo::PowerSyncDatabase> &database, QList<ItemsSqlQuery> walk,
                                                QList<ItemsSqlQuery> sorted, int rows, ItemsRepositoryImplBase::PageRowsReader readRows,
                                                WalkBound bound)
{
    return database->read([walk = std::move(walk), sorted = std::move(sorted), rows, readRows = std::move(readRows),
                           bound = std::move(bound)](replivo::SqliteConnection &c) {
        const auto ids = [&] {
            {
                const StepBudget budget(c, bound.steps);
                try {
                    return pageIdsOn(c, walk, rows);
                } catch (const std::exception &error) {
                    if (!budget.ranOut(error))
                        throw;
                }
            }
            bound.logger->debug(QStringLiteral("ItemsRepository.firstPage: The walk of the order ran long; sorting the matches"));
            return pageIdsOn(c, sorted, rows);
        };
        return pageOn(c, ids(), readRows);
    });
}

// The first `rows` ids of a search's list, with the code top-up when the search finds fewer (whose
// rows are left to the reader of rows).
static QFuture<ItemsFirstPage> searchFirstPage(std::shared_ptr<const ItemsRepositoryImplBase> engine, const ItemsFilter &filter, int rows,
                                               ItemsRepositoryImplBase::PageRowsReader readRows, WalkBound bound)
{
    const QString text = *filter.searchQuery;
    return engine->expandSearchTerms(text)
        .then(QtFuture::Launch::Sync,
              [engine, filter, rows, readRows, bound](const QList<ExpandedSearchTerm> &terms) -> QFuture<ItemsFirstPage> {
                  const auto database = engine->database();
                  // A walk of the order that runs long (a common word in a small room, with a rare
                  // tag) gives way to the matches looked up and sorted, as a label list's does.
                  const auto pageIds = [engine, database, filter, terms, rows, readRows, bound](bool walkOrder) {
                      QList<ItemsSqlQuery> sorted = engine->buildSearchFirstPageQueries(filter, terms, rows, false);
                      if (!walkOrder)
                          return idsOfPages(database, std::move(sorted), rows, readRows);
                      return idsOfBoundedWalk(database, engine->buildSearchFirstPageQueries(filter, terms, rows, true), std::move(sorted), rows,
                                              readRows, bound);
                  };
                  // Terms with few full-text matches: a walk of the order would find them only far down it.
                  const ItemsSqlQuery few = ItemsRepositoryImplBase::buildFewTextMatchesQuery(terms);
                  if (few.sql.isEmpty())
                      return pageIds(true);
                  return database->getAll(few.sql, few.parameters)
                      .then(QtFuture::Launch::Sync,
                            [pageIds](const replivo::ResultSet &counted) {
                                return pageIds(counted.isEmpty() || counted.at(0)["matches"].toLongLong() >= ItemsRepositoryImplBase::kFewMatches);
                            })
                      .unwrap();
              })
        .unwrap()
        .then(QtFuture::Launch::Sync, [engine, text, rows](const ItemsFirstPage &found) -> QFuture<ItemsFirstPage> {
            if (found.ids.size() >= rows || !ItemsRepositoryImplBase::isLikelySuffixQuery(text))
                return readyFuture(found);
            return engine->likeTopUpIds(text, found.ids).then(QtFuture::Launch::Sync, [found, rows](const QStringList &extra) {
                return ItemsFirstPage{(found.ids + extra).mid(0, rows), found.rows};
            });
        })
        .unwrap();
}

QFuture<std::optional<ItemsFirstPage>> ItemsRepositoryImplBase::firstPage(const std::optional<ItemsFilter> &filter, int rows,
                                                                          PageRowsReader readRows) const
{
    const auto engine = shared_from_this();
    return expandFilterHierarchically(filter)
        .then(QtFuture::Launch::Sync,
              [engine, rows, readRows](const std::optional<ItemsFilter> &expanded) {
                  return afterNameKeys(engine->database(), expanded,
                                       [engine, rows, expanded, readRows] { return engine->readFirstPage(expanded, rows, readRows); });
              })
        .unwrap();
}

QFuture<std::optional<ItemsFirstPage>> ItemsRepositoryImplBase::readFirstPage(const std::optional<ItemsFilter> &expanded, int rows,
                                                                              PageRowsReader readRows) const
{
    const auto engine = shared_from_this();
    const auto optional = [](const ItemsFirstPage &page) { return std::optional<ItemsFirstPage>(page); };
    if (expanded && FtsHelpers::hasLetterOrDigit(expanded->searchQuery.value_or(QString())))
        return searchFirstPage(engine, *expanded, rows, std::move(readRows), WalkBound{m_walkSteps, logger()})
            .then(QtFuture::Launch::Sync, optional);
    if (!namesLabelLists(expanded))
        return idsOfPages(m_database, buildFirstPageQueries(expanded, rows), rows, std::move(readRows)).then(QtFuture::Launch::Sync, optional);
    // A walk of the order finds a page of a small subtree only far down the order: a few matches
    // are found by the labels' indexes and sorted instead, and so are more when the walk runs long.
    const ItemsSqlQuery few = buildFewMatchesQuery(expanded);
    return m_database->getAll(few.sql, few.parameters)
        .then(QtFuture::Launch::Sync,
              [engine, expanded, rows, readRows, bound = WalkBound{m_walkSteps, logger()}](const replivo::ResultSet &counted) {
                  const auto database = engine->database();
                  const QList<ItemsSqlQuery> sorted = engine->buildFirstPageQueries(expanded, rows, false);
                  if (!counted.isEmpty() && counted.at(0)["matches"].toLongLong() < kFewMatches)
                      return idsOfPages(database, sorted, rows, readRows);
                  return idsOfBoundedWalk(database, engine->buildFirstPageQueries(expanded, rows), sorted, rows, readRows, bound);
              })
        .unwrap()
        .then(QtFuture::Launch::Sync, optional);
}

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
                  if (!expanded || !FtsHelpers::hasLetterOrDigit(expanded->searchQuery.value_or(QString()))) {
                      logger->debug(prefix + QStringLiteral(": Using filtered query"));
                      const ItemsSqlQuery query = engine->buildFilteredQuery(expanded);
                      logger->info(QStringLiteral("Querying items: ") + query.sql);
                      return readyFuture(withNameKeys(database, expanded, PreparedItemsQuery{query.tables, [database, query, logger, prefix] {
                          return database->getAll(query.sql, query.parameters).then(QtFuture::Launch::Sync, [logger, prefix](const replivo::ResultSet &rows) {
                              const QList<Item> unique = uniqueItems(itemsToDomain(rows));
                              logger->debug(prefix + QStringLiteral(": Query returned %1 unique items (from %2)").arg(unique.size()).arg(rows.size()));
                              return unique;
                          });
                      }, [database, ids = query.idsOnly()] { return uniqueIdsOf(database, ids); }}));
                  }
                  logger->debug(prefix + QStringLiteral(": Using FTS query"));
                  const QString searchText = *expanded->searchQuery;
                  return engine->buildEnhancedFtsQuery(*expanded).then(
                      QtFuture::Launch::Sync, [engine, database, logger, prefix, searchText, expanded](const ItemsSqlQuery &query) {
                          return withNameKeys(database, expanded, PreparedItemsQuery{query.tables, [engine, database, query, logger, prefix, searchText] {
                              return database->getAll(query.sql, query.parameters)
                                  .then(QtFuture::Launch::Sync, [engine, logger, prefix, searchText](const replivo::ResultSet &rows) -> QFuture<QList<Item>> {
                                      const QList<Item> found = uniqueItems(itemsToDomain(rows));
                                      logger->debug(prefix + QStringLiteral(": FTS returned %1 items").arg(found.size()));
                                      if (!isLikelySuffixQuery(searchText))
                                          return readyFuture(found);
                                      return engine->likeTopUp(searchText, found)
                                          .then(QtFuture::Launch::Sync, [found, logger, prefix, searchText](const QList<Item> &extra) {
                                              if (!extra.isEmpty())
                                                  logger->debug(prefix + QStringLiteral(": LIKE added %1 extra items for \"%2\"").arg(extra.size()).arg(searchText));
                                              return found + extra;
                                          });
                                  })
                                  .unwrap();
                          }, [engine, database, ids = query.idsOnly(), searchText] {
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

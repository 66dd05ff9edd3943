#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/repositories/items_labels_repository.h"
#include "tovrik/domain/repositories/label_hierarchy_repository.h"
#include "tovrik/infrastructure/repositories/fts_helpers.h"
#include "tovrik/infrastructure/repositories/organization_scoped_repository_base.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/clock.h"

#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace tovrik {

// One search term ready for the full-text query: the escaped term and the labels it matches
// (the labels whose full-text entry matches, then everything below them).
struct ExpandedSearchTerm {
    QString term;
    QStringList labelIds;
};

// A statement with its bound values and the tables whose changes re-run it.
struct ItemsSqlQuery {
    QString sql;
    QVariantList parameters;
    QSet<QString> tables;

    // The same statement selecting the ids alone: one WHERE and ORDER BY serve the whole list and
    // the windowed list, so the two cannot disagree.
    ItemsSqlQuery idsOnly() const;
};

// Where a statement finds the rows it tests against its conditions: any index the database
// chooses, the walk of the index of the list's order (every condition tested on the rows it reads),
// the full-text index (the search terms' own-text matches), or one label list's index (the items
// of the filter's locations, types or tags).
enum class RowSource { anyIndex, orderWalk, textMatches, locations, types, tags };

// A prepared item query: run() answers the matching items, each once, with the code top-up of a
// search applied; `tables` are the tables it reads.
struct PreparedItemsQuery {
    QSet<QString> tables;
    std::function<QFuture<QList<Item>>()> run;
    // The ids of what run() answers, in its order, without reading the rows.
    std::function<QFuture<QStringList>()> runIds;
};

// The items query engine shared by the items and items-with-labels repositories: filtered queries
// without search text, ranked full-text queries with it, and label subtrees. Every value from
// outside reaches SQL as a bound parameter; stored date texts are compared and sorted as instants.
class ItemsRepositoryImplBase : public OrganizationScopedRepositoryBase,
                                public std::enable_shared_from_this<ItemsRepositoryImplBase> {
public:
    // Widens the label lists to their subtrees when `includeDescendants` is set. A given label
    // always stays in its list, also when the hierarchy knows nothing of it.
    QFuture<std::optional<ItemsFilter>> expandFilterHierarchically(const std::optional<ItemsFilter> &filter) const;
    // The query without search text (one row per tag link of an item).
    ItemsSqlQuery buildFilteredQuery(const std::optional<ItemsFilter> &filter) const;
    // The statements of the first `rows` ids of what buildFilteredQuery answers, each a walk of
    // the index of the order that stops after the page (for locations, the walks of each
    // location's index merged); run in turn until `rows` ids are read. With `walkOrder` false the
    // label lists' indexes find the matches, which the order then sorts (for filters that match
    // fewer than kFewMatches items).
    QList<ItemsSqlQuery> buildFirstPageQueries(const std::optional<ItemsFilter> &filter, int rows, bool walkOrder = true) const;
    // Whether the filter names labels (locations, types, tags) whose indexes may find its matches.
    static bool namesLabelLists(const std::optional<ItemsFilter> &filter);
    // "matches": how many items the filter matches, counted up to kFewMatches by the indexes of its lists.
    ItemsSqlQuery buildFewMatchesQuery(const std::optional<ItemsFilter> &filter) const;
    static constexpr int kFewMatches = 1000;
    // A search in a place starts from its smaller side, the place's items or the word's matches,
    // each counted by its index up to this many.
    static constexpr int kSideCount = 20'000;
    // Reads the rows of some ids on the connection that has just read them.
    using PageRowsReader = std::function<QList<ItemWithLabels>(replivo::SqliteConnection &c, const QStringList &ids)>;
    // The first `rows` ids of the list runIds answers for the (not yet expanded) filter, read
    // without the whole list; with `readRows`, the rows it reads of them in the same job.
    QFuture<std::optional<ItemsFirstPage>> firstPage(const std::optional<ItemsFilter> &filter, int rows, PageRowsReader readRows = {}) const;
    static QString getOrderingTerm(ItemSortField sortBy, bool descending);
    // The ranked full-text statement.
    QFuture<ItemsSqlQuery> buildEnhancedFtsQuery(const ItemsFilter &filter) const;
    // The same for expanded terms: the items ranked by how they match the first term, each rank in
    // the list's order.
    ItemsSqlQuery buildSearchQuery(const ItemsFilter &filter, const QList<ExpandedSearchTerm> &terms) const;
    // The statements of its first `rows` ids, run in turn until `rows` ids are read: per rank, each
    // a walk of the index of the order that stops after the page, or with another `source` the
    // rows that source finds, tested and sorted.
    QList<ItemsSqlQuery> buildSearchFirstPageQueries(const ItemsFilter &filter, const QList<ExpandedSearchTerm> &terms, int rows,
                                                     RowSource source = RowSource::orderWalk) const;
    // "matches": the full-text matches of the terms that name no label, counted up to `cap`; an
    // empty statement when every term names labels.
    static ItemsSqlQuery buildFewTextMatchesQuery(const QList<ExpandedSearchTerm> &terms, int cap = kFewMatches);
    // "matches": the items of the filter's list that `source` names, counted by that list's index
    // alone up to `cap` (tags: their links); an empty statement when the filter names none.
    static ItemsSqlQuery buildListSizeQuery(const ItemsFilter &filter, RowSource source, int cap);
    static QString getSortFieldForOrderBy(const ItemsFilter &filter);
    // The ranking of the full-text statement; a first term that matched labels is ranked against
    // the statement's kFirstTermItems (the row numbers of the items whose own text matches it).
    static std::pair<QString, QVariantList> buildRankingExpression(const QList<ExpandedSearchTerm> &terms);
    static bool rankingNeedsFirstTermItems(const QList<ExpandedSearchTerm> &terms);
    static constexpr const char *kFirstTermItems = "first_term_items";
    QFuture<QList<ExpandedSearchTerm>> expandSearchTerms(const QString &searchQuery) const;
    // 2 to 10 ASCII letters or digits: the shape of a partial item code.
    static bool isLikelySuffixQuery(const QString &text);
    // The organisation's items whose code contains `text` (any ASCII case) and that `found` lacks.
    QFuture<QList<Item>> likeTopUp(const QString &text, const QList<Item> &found) const;
    // The same for ids alone.
    QFuture<QStringList> likeTopUpIds(const QString &text, const QStringList &found) const;
    // The statement of the organisation's items whose code contains `text`, unordered.
    ItemsSqlQuery buildCodeTopUpQuery(const QString &text) const;
    // The items of `ids` in the order of `ids`, read on `c`; ids without an item are left out.
    static QList<Item> readItemsByIds(replivo::SqliteConnection &c, const QStringList &ids);

    // Expands the filter once and prepares the path it needs; `interfaceName` prefixes the log lines.
    QFuture<PreparedItemsQuery> prepareItemsQuery(const std::optional<ItemsFilter> &filter, const QString &interfaceName,
                                                  const QString &operation) const;

    const std::shared_ptr<replivo::PowerSyncDatabase> &database() const { return m_database; }

    // How far a first page's walk of its order may go (in SQLite's steps, some thousands of rows
    // tested) before the matches are looked up by an index and sorted instead: a type, tag or
    // room whose items sit far down the order would otherwise have the walk test most of the
    // register. Tests lower it to have the walks of a small register run long.
    static constexpr int kWalkSteps = 50'000;
    void setWalkSteps(int steps) { m_walkSteps = steps; }

protected:
    ItemsRepositoryImplBase(QString typeName, std::shared_ptr<replivo::PowerSyncDatabase> database, QString organizationId,
                            OrganizationRepositoryPtr organizationRepository, LabelHierarchyRepositoryPtr labelHierarchy,
                            bool isLocalOnly, foundation::LoggerPtr logger, FtsHelpers ftsHelpers,
                            std::shared_ptr<const foundation::Clock> clock);

    const foundation::Clock &clock() const { return *m_clock; }
    // The organisation the filtered query tests, none for the local-only register.
    std::optional<QString> testedOrganization() const;
    std::shared_ptr<const foundation::Clock> clockPtr() const { return m_clock; }

private:
    // firstPage for the expanded filter, once the index of its order is current.
    QFuture<std::optional<ItemsFirstPage>> readFirstPage(const std::optional<ItemsFilter> &expanded, int rows, PageRowsReader readRows) const;

    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    LabelHierarchyRepositoryPtr m_labelHierarchy;
    FtsHelpers m_ftsHelpers;
    std::shared_ptr<const foundation::Clock> m_clock;
    int m_walkSteps = kWalkSteps;
};

// The items in order, each id once (its first row).
QList<Item> uniqueItems(const QList<Item> &items);

} // namespace tovrik

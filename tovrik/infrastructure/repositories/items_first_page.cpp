// The items query engine's first page: the first ids of a list, by the walk of its order within a
// step budget or by its matches sorted, read without the whole list.

#include "tovrik/infrastructure/repositories/items_repository_impl_base.h"

#include "tovrik/infrastructure/database/step_budget.h"
#include "tovrik/infrastructure/repositories/items_sql.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"

namespace tovrik {

using namespace items_sql;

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
// sorted statements (the matches found by the label lists' indexes, then sorted); in one job of
// the database's thread.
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

// A side a search in a place may start from: the statement counting its items by its index and
// the statements of the page read from it.
struct SearchSide {
    RowSource source;
    ItemsSqlQuery count;
    QList<ItemsSqlQuery> page;
};

static QString sideName(RowSource source)
{
    switch (source) {
    case RowSource::locations:
        return QStringLiteral("the locations' items");
    case RowSource::types:
        return QStringLiteral("the types' items");
    case RowSource::tags:
        return QStringLiteral("the tags' items");
    default:
        return QStringLiteral("the full-text matches");
    }
}

// The sides of a search naming label lists: each list's items, then the full-text matches of the
// terms that name no label (none when every term names labels).
static QList<SearchSide> searchSides(const ItemsRepositoryImplBase &engine, const ItemsFilter &filter, const QList<ExpandedSearchTerm> &terms,
                                     int rows)
{
    constexpr int cap = ItemsRepositoryImplBase::kSideCount;
    QList<SearchSide> sides;
    for (const RowSource list : {RowSource::locations, RowSource::types, RowSource::tags}) {
        ItemsSqlQuery count = ItemsRepositoryImplBase::buildListSizeQuery(filter, list, cap);
        if (!count.sql.isEmpty())
            sides.append({list, std::move(count), engine.buildSearchFirstPageQueries(filter, terms, rows, list)});
    }
    ItemsSqlQuery text = ItemsRepositoryImplBase::buildFewTextMatchesQuery(terms, cap);
    if (!text.sql.isEmpty())
        sides.append({RowSource::textMatches, std::move(text), engine.buildSearchFirstPageQueries(filter, terms, rows, RowSource::textMatches)});
    return sides;
}

// The page of a search in a place, read from its smaller side: the items of its smallest label
// list, each tested against the terms and the other conditions, or the word's full-text matches,
// each tested against the place; the found rows are sorted. A walk of the order would have to
// collect the word's matches first (for a common word, more than its bound) and then find the
// place's items far down the order. Sides equal in size (both past the count) start from the
// place, whose index entries cost less to read than the matches' rows. In one job of the
// database's thread.
static QFuture<ItemsFirstPage> idsFromTheSmallerSide(const std::shared_ptr<replivo::PowerSyncDatabase> &database, QList<SearchSide> sides,
                                                     int rows, ItemsRepositoryImplBase::PageRowsReader readRows, foundation::LoggerPtr logger)
{
    return database->read([sides = std::move(sides), rows, readRows = std::move(readRows), logger = std::move(logger)](replivo::SqliteConnection &c) {
        const SearchSide *smallest = nullptr;
        qint64 fewest = 0;
        for (const SearchSide &side : sides) {
            const replivo::ResultSet counted = c.execute(side.count.sql, side.count.parameters);
            const qint64 items = counted.isEmpty() ? 0 : counted.at(0)["matches"].toLongLong();
            if (!smallest || items < fewest) {
                smallest = &side;
                fewest = items;
            }
        }
        if (!smallest)
            return ItemsFirstPage{};
        logger->debug(QStringLiteral("ItemsRepository.firstPage: Starting from %1 (%2)").arg(sideName(smallest->source)).arg(fewest));
        return pageOn(c, pageIdsOn(c, smallest->page, rows), readRows);
    });
}

// The first `rows` ids of a search's list, with the code top-up when the search finds fewer (whose
// rows are left to the reader of rows).
static QFuture<ItemsFirstPage> searchFirstPage(std::shared_ptr<const ItemsRepositoryImplBase> engine, const ItemsFilter &filter, int rows,
                                               ItemsRepositoryImplBase::PageRowsReader readRows, foundation::LoggerPtr logger)
{
    const QString text = *filter.searchQuery;
    return engine->expandSearchTerms(text)
        .then(QtFuture::Launch::Sync,
              [engine, filter, rows, readRows, logger](const QList<ExpandedSearchTerm> &terms) -> QFuture<ItemsFirstPage> {
                  const auto database = engine->database();
                  if (ItemsRepositoryImplBase::namesLabelLists(filter))
                      return idsFromTheSmallerSide(database, searchSides(*engine, filter, terms, rows), rows, readRows, logger);
                  // Without a place a walk of the order finds a common word's page soon; it is
                  // not bounded, since collecting a common word's matches alone would use the
                  // bound up. Terms with few full-text matches would be found only far down it.
                  const auto pageIds = [engine, database, filter, terms, rows, readRows](RowSource source) {
                      return idsOfPages(database, engine->buildSearchFirstPageQueries(filter, terms, rows, source), rows, readRows);
                  };
                  const ItemsSqlQuery few = ItemsRepositoryImplBase::buildFewTextMatchesQuery(terms);
                  if (few.sql.isEmpty())
                      return pageIds(RowSource::orderWalk);
                  return database->getAll(few.sql, few.parameters)
                      .then(QtFuture::Launch::Sync,
                            [pageIds](const replivo::ResultSet &counted) {
                                const bool common = counted.isEmpty() || counted.at(0)["matches"].toLongLong() >= ItemsRepositoryImplBase::kFewMatches;
                                return pageIds(common ? RowSource::orderWalk : RowSource::textMatches);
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
        return searchFirstPage(engine, *expanded, rows, std::move(readRows), logger())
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

} // namespace tovrik

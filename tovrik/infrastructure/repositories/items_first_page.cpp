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
                  // tag) gives way to the matches looked up and sorted, as a label list's does. A
                  // search naming no label list is not bounded: building its full-text matches
                  // alone takes a common word past the bound, and its walk finds a page soon.
                  const auto pageIds = [engine, database, filter, terms, rows, readRows, bound](bool walkOrder) {
                      QList<ItemsSqlQuery> statements = engine->buildSearchFirstPageQueries(filter, terms, rows, walkOrder);
                      if (!walkOrder || !ItemsRepositoryImplBase::namesLabelLists(filter))
                          return idsOfPages(database, std::move(statements), rows, readRows);
                      return idsOfBoundedWalk(database, std::move(statements), engine->buildSearchFirstPageQueries(filter, terms, rows, false),
                                              rows, readRows, bound);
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

} // namespace tovrik

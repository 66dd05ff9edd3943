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

// The sides a search naming label lists may start from: each list's items, with the statement
// counting them by the list's index and the statements of the page read from them, and the
// full-text matches of the terms that name no label (no statements when every term names labels).
struct SearchSides {
    struct List {
        RowSource source;
        ItemsSqlQuery count;
        QList<ItemsSqlQuery> page;
    };
    QList<List> lists;
    QList<ExpandedSearchTerm> terms;
    QList<ItemsSqlQuery> textPage;
};

static SearchSides searchSides(const ItemsRepositoryImplBase &engine, const ItemsFilter &filter, const QList<ExpandedSearchTerm> &terms, int rows)
{
    SearchSides sides{{}, terms, {}};
    for (const RowSource list : {RowSource::locations, RowSource::types, RowSource::tags}) {
        ItemsSqlQuery count = ItemsRepositoryImplBase::buildListSizeQuery(filter, list, ItemsRepositoryImplBase::kSideCount);
        if (!count.sql.isEmpty())
            sides.lists.append({list, std::move(count), engine.buildSearchFirstPageQueries(filter, terms, rows, list)});
    }
    if (!ItemsRepositoryImplBase::buildFewTextMatchesQuery(terms).sql.isEmpty())
        sides.textPage = engine.buildSearchFirstPageQueries(filter, terms, rows, RowSource::textMatches);
    return sides;
}

static qint64 countOn(replivo::SqliteConnection &c, const ItemsSqlQuery &count)
{
    const replivo::ResultSet counted = c.execute(count.sql, count.parameters);
    return counted.isEmpty() ? 0 : counted.at(0)["matches"].toLongLong();
}

// The page of a search in a place, read from its smaller side: the items of its smallest label
// list, each tested against the terms and the other conditions, or the word's full-text matches,
// each tested against the place; the found rows are sorted. A walk of the order would collect a
// common word's matches first (more steps than its bound) and then find the place's items only far
// down the order. The matches are counted only as far as the smallest list's size: on a tie the
// place's items are read, whose index entries cost less than the matches' rows. In one job of the
// database's thread.
static QFuture<ItemsFirstPage> idsFromTheSmallerSide(const std::shared_ptr<replivo::PowerSyncDatabase> &database, SearchSides sides, int rows,
                                                     ItemsRepositoryImplBase::PageRowsReader readRows, foundation::LoggerPtr logger)
{
    return database->read([sides = std::move(sides), rows, readRows = std::move(readRows), logger = std::move(logger)](replivo::SqliteConnection &c) {
        const SearchSides::List *smallest = nullptr;
        qint64 fewest = 0;
        for (const SearchSides::List &list : sides.lists) {
            const qint64 items = countOn(c, list.count);
            if (!smallest || items < fewest) {
                smallest = &list;
                fewest = items;
            }
        }
        if (!smallest)
            return ItemsFirstPage{};
        RowSource source = smallest->source;
        const QList<ItemsSqlQuery> *page = &smallest->page;
        if (!sides.textPage.isEmpty() && fewest > 0) {
            const qint64 matches = countOn(c, ItemsRepositoryImplBase::buildFewTextMatchesQuery(sides.terms, int(fewest)));
            if (matches < fewest) {
                source = RowSource::textMatches;
                page = &sides.textPage;
                fewest = matches;
            }
        }
        logger->debug(QStringLiteral("ItemsRepository.firstPage: Starting from %1 (%2)").arg(sideName(source)).arg(fewest));
        return pageOn(c, pageIdsOn(c, *page, rows), readRows);
    });
}

// The first `rows` ids of a search's list, with the code top-up when the search finds fewer (whose
// rows are left to the reader of rows).
static QFuture<ItemsFirstPage> searchFirstPage(std::shared_ptr<const ItemsRepositoryImplBase> engine, const ItemsFilter &filter, int rows,
                                               ItemsRepositoryImplBase::PageRowsReader readRows, foundation::LoggerPtr logger)
{
    const QString text = *filter.searchQuery;
    const bool codeLike = ItemsRepositoryImplBase::isLikelySuffixQuery(text);
    // A search in a place often finds fewer than a page: the codes its top-up would then need are
    // read beside the page, by another of the database's readers, instead of after it.
    const std::optional<QFuture<QStringList>> codesBeside =
        codeLike && ItemsRepositoryImplBase::namesLabelLists(filter) ? std::optional(engine->likeTopUpIds(text, {})) : std::nullopt;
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
        .then(QtFuture::Launch::Sync, [engine, text, rows, codeLike, codesBeside](const ItemsFirstPage &found) -> QFuture<ItemsFirstPage> {
            if (found.ids.size() >= rows || !codeLike)
                return readyFuture(found);
            QFuture<QStringList> codes = codesBeside ? *codesBeside : engine->likeTopUpIds(text, found.ids);
            return codes.then(QtFuture::Launch::Sync, [found, rows](const QStringList &coded) {
                const QSet<QString> known(found.ids.cbegin(), found.ids.cend());
                QStringList ids = found.ids;
                for (const QString &id : coded)
                    if (!known.contains(id) && ids.size() < rows)
                        ids.append(id);
                return ItemsFirstPage{ids, found.rows};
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

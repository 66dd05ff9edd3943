// The items query engine's search statements: the ranked full-text statement of a search and the
// statements of its first page, over the terms expanded to the labels they name.

#include "tovrik/infrastructure/repositories/items_repository_impl_base.h"

#include "tovrik/infrastructure/database/fts5_tables.h"
#include "tovrik/infrastructure/database/tables/items_table.h"
#include "tovrik/infrastructure/repositories/items_sql.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"

#include <QRegularExpression>

namespace tovrik {

using namespace items_sql;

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

// Unless the rows come from the full-text index, its matches are tested on each row (a unary "+"
// keeps SQLite from looking them up by row number): a page walks the index of its order, or reads
// a label list's items.
SearchParts searchParts(const QList<ExpandedSearchTerm> &terms, RowSource source)
{
    SearchParts parts;
    const QString matchedRows = fullTextMatchedRows(QStringLiteral("items"));
    const QString rowNumber = QStringLiteral("items.") + QLatin1String(kItemsRowNumberColumn);
    const bool textFindsRows = source == RowSource::anyIndex || source == RowSource::textMatches;
    const QString row = textFindsRows ? rowNumber : u'+' + rowNumber;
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
                                   const Conditions &terms, RowSource source)
{
    Conditions c;
    c.source = source;
    c.add(QStringLiteral("+items.organizationId = ?"), {organizationId});
    const Conditions shared = sharedConditions(filter, clock, source);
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
    const SearchParts parts = searchParts(terms, RowSource::anyIndex);
    const Conditions c = searchConditions(filter, organizationId(), clock(), parts.terms, RowSource::anyIndex);
    const auto ranking = buildRankingExpression(terms);
    // Each item comes from `items` once: no DISTINCT is needed.
    const QString sql = parts.with + rowsSelect() +
                        QStringLiteral(", %1 AS search_rank FROM %2 WHERE %3 ORDER BY search_rank ASC, %4")
                            .arg(ranking.first, itemsSource(filter.sortBy, false), c.texts.join(QStringLiteral(" AND ")),
                                 getSortFieldForOrderBy(filter));
    return ItemsSqlQuery{sql, parts.withValues + ranking.second + c.values, searchTables()};
}

QList<ItemsSqlQuery> ItemsRepositoryImplBase::buildSearchFirstPageQueries(const ItemsFilter &filter, const QList<ExpandedSearchTerm> &terms,
                                                                          int rows, RowSource source) const
{
    if (terms.isEmpty())
        return {};
    const SearchParts parts = searchParts(terms, source);
    const Conditions c = searchConditions(filter, organizationId(), clock(), parts.terms, source);
    const bool walkOrder = source == RowSource::orderWalk;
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

ItemsSqlQuery ItemsRepositoryImplBase::buildFewTextMatchesQuery(const QList<ExpandedSearchTerm> &terms, int cap)
{
    const QString match = searchParts(terms, RowSource::anyIndex).textOnlyMatch;
    if (match.isEmpty())
        return {};
    return {QStringLiteral("SELECT count(*) AS matches FROM (SELECT 1 FROM fts_items WHERE fts_items MATCH ? LIMIT %1)").arg(cap),
            {match}, {QStringLiteral("items")}};
}

ItemsSqlQuery ItemsRepositoryImplBase::buildListSizeQuery(const ItemsFilter &filter, RowSource source, int cap)
{
    // Each reads its list's index alone: no row is read.
    const auto counted = [cap](const char *from, const char *column, const std::optional<QStringList> &ids) -> ItemsSqlQuery {
        if (!ids || ids->isEmpty())
            return {};
        return {QStringLiteral("SELECT count(*) AS matches FROM (SELECT 1 FROM %1 WHERE %2 LIMIT %3)")
                    .arg(QLatin1String(from), inBoundList(QLatin1String(column)))
                    .arg(cap),
                {boundList(*ids)}, {QLatin1String(from)}};
    };
    switch (source) {
    case RowSource::locations:
        return counted("items", "locationId", filter.locationIds);
    case RowSource::types:
        return counted("items", "typeId", filter.typeIds);
    case RowSource::tags:
        return counted("items_labels", "labelId", filter.tagIds);
    default:
        return {};
    }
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

} // namespace tovrik

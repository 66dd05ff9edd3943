#pragma once

// The parts of the items statements that the items query engine's units share: a filter's
// conditions, the list's order, the select list and the statements of a first page. For
// items_repository_impl_base.cpp, items_search_statements.cpp and items_first_page.cpp only.

#include "tovrik/infrastructure/database/bound_list.h"
#include "tovrik/infrastructure/database/item_name_keys.h"
#include "tovrik/infrastructure/database/stored_instant.h"
#include "tovrik/infrastructure/repositories/items_repository_impl_base.h"

namespace tovrik::items_sql {

struct Conditions {
    QStringList texts;
    QVariantList values;
    // Where the rows come from. A list whose index does not find them is tested on each row (a
    // unary "+" keeps SQLite from choosing its index).
    RowSource source = RowSource::anyIndex;

    // Whether the list that `own` names may find the rows by its index (lists without a source of
    // their own: none).
    bool findsRows(std::optional<RowSource> own = std::nullopt) const
    {
        return source == RowSource::anyIndex || (own && source == *own);
    }

    void add(const QString &text, const QVariantList &bound = {})
    {
        texts.append(text);
        values.append(bound);
    }
    void addIn(const QString &column, const QStringList &ids) { add(inBoundList(column), {boundList(ids)}); }
    void addListIn(const QString &column, const QStringList &ids, std::optional<RowSource> own = std::nullopt)
    {
        addIn(findsRows(own) ? column : u'+' + column, ids);
    }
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

// The conditions both paths share, in the full-text statement's order.
Conditions sharedConditions(const ItemsFilter &filter, const foundation::Clock &clock, RowSource source = RowSource::anyIndex);

// A list's order, the id breaking ties in the same direction. Items without a date come last in
// either direction, by id.
QString orderingTerm(ItemSortField sortBy, bool descending);

// What a statement of the list's order reads: the name order is the walk of the items' name keys
// (`walkOrder`), or their lookup for the items read otherwise. A whole list walked by the keys
// would read the items in random order, several times slower than reading them and sorting.
QString itemsSource(ItemSortField sortBy, bool walkOrder);

// The select list every items statement starts its main SELECT with; idsOnly() swaps it. The
// columns the mapper reads, not the view's instant columns (each an expression over the stored
// text, which "items.*" would compute for every row read).
const QString &rowsSelect();

// The statements of the first `rows` ids of the items meeting `c` in the list's order, each a walk
// of the order's index that stops after the page (when the conditions let the database choose it),
// run in turn until `rows` ids are read. `with` is a common table expression the conditions read.
QList<ItemsSqlQuery> pageStatements(const Conditions &c, ItemSortField sortBy, bool descending, int rows, bool walkOrder,
                                    const QSet<QString> &tables, const QString &with = {}, const QVariantList &withValues = {});

inline bool sortsByName(const std::optional<ItemsFilter> &filter) { return filter && filter->sortBy == ItemSortField::name; }

// `read` once the name keys are current, when the filter sorts by name.
template <typename Read>
auto afterNameKeys(const std::shared_ptr<replivo::PowerSyncDatabase> &database, const std::optional<ItemsFilter> &filter, Read read)
{
    if (!sortsByName(filter))
        return read();
    return refreshItemNameKeys(database).then(QtFuture::Launch::Sync, std::move(read)).unwrap();
}

} // namespace tovrik::items_sql

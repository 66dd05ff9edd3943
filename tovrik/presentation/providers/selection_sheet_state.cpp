/*
 * Keeps a selection as a linked list of ids plus a hash from id to list node, behind a shared
 * pointer; a handle without a set is an empty selection. Callers' insert and remove give a handle
 * its own set before changing a shared one, while the notifier edits the live set and then stamps
 * its new version on the handle it assigns. Equality relies on that stamp when both handles point
 * at one set.
 */
#include "tovrik/presentation/providers/selection_sheet_state.h"

#include <algorithm>
#include <list>

namespace tovrik {

// The ids in order, with an index into the order, so that adding and removing one id are O(1).
struct SelectedIds::Data {
    std::list<QString> order;
    QHash<QString, std::list<QString>::iterator> index;
    quint64 version = 0;

    bool insert(const QString &id)
    {
        if (index.contains(id))
            return false;
        order.push_back(id);
        // List iterators stay valid while other ids come and go, so the index can hold them.
        index.insert(id, std::prev(order.end()));
        ++version;
        return true;
    }
    bool remove(const QString &id)
    {
        const auto found = index.constFind(id);
        if (found == index.cend())
            return false;
        // The list node goes first: its iterator is read through `found`, which is gone once the
        // index entry is erased.
        order.erase(*found);
        index.erase(found);
        ++version;
        return true;
    }
};

SelectedIds::SelectedIds(std::initializer_list<QString> ids)
{
    for (const QString &id : ids)
        insert(id);
}

SelectedIds::SelectedIds(const OrderedSet<QString> &set)
{
    for (const QString &id : set)
        insert(id);
}

bool SelectedIds::contains(const QString &id) const { return d && d->index.contains(id); }

qsizetype SelectedIds::size() const { return d ? d->index.size() : 0; }

QStringList SelectedIds::values() const
{
    QStringList ids;
    if (!d)
        return ids;
    ids.reserve(d->index.size());
    for (const QString &id : d->order)
        ids.append(id);
    return ids;
}

SelectedIds::Data &SelectedIds::writable(bool inPlace)
{
    if (!d)
        d = std::make_shared<Data>();
    else if (!inPlace && d.use_count() > 1) {
        // The ids are inserted anew, as a plain copy of the index would still point into the old
        // list. The copy's version starts over: two ids give 2, whatever the source had.
        auto copy = std::make_shared<Data>();
        for (const QString &id : d->order)
            copy->insert(id);
        d = std::move(copy);
    }
    return *d;
}

void SelectedIds::insert(const QString &id)
{
    // writable may swap `d`, so the version is read after the change, from the set held by then.
    if (!contains(id))
        version = (writable(false).insert(id), d->version);
}

void SelectedIds::remove(const QString &id)
{
    if (contains(id))
        version = (writable(false).remove(id), d->version);
}

SelectedIds SelectedIds::onlyIn(const QSet<QString> &ids) const
{
    if (!d || std::all_of(d->order.cbegin(), d->order.cend(), [&ids](const QString &id) { return ids.contains(id); }))
        return *this;
    SelectedIds kept;
    for (const QString &id : d->order)
        if (ids.contains(id))
            kept.insert(id);
    return kept;
}

bool operator==(const SelectedIds &a, const SelectedIds &b)
{
    // An older handle of the live set reads the same ids as the newest one, so only the version
    // tells them apart.
    if (a.d == b.d)
        return a.version == b.version;
    if (a.size() != b.size())
        return false;
    // One side may have no set and the other an emptied one; the comparison below needs both.
    if (a.isEmpty())
        return true;
    return std::equal(a.d->order.cbegin(), a.d->order.cend(), b.d->order.cbegin());
}

SelectedIds SelectionSheetState::build(foundation::Ref &) { return {}; }

// A tap changes the live set in place (every handle shares it) and hands out a handle at the new
// version, so watchers are told without copying the selection.
void SelectionSheetState::toggle(const QString &id, bool multiSelect)
{
    SelectedIds next = state();
    if (next.contains(id)) {
        next.writable(true).remove(id);
    } else if (multiSelect) {
        next.writable(true).insert(id);
    } else {
        next = SelectedIds{id};
    }
    if (next.d)
        next.version = next.d->version;
    setState(std::move(next));
}

void SelectionSheetState::selectAll(const QStringList &ids) { setState(SelectedIds::fromRange(ids)); }

void SelectionSheetState::remove(const QString &id)
{
    if (!state().contains(id))
        return;
    SelectedIds next = state();
    next.writable(true).remove(id);
    next.version = next.d->version;
    setState(std::move(next));
}

// Assigns a handle without a set; handles given out earlier keep theirs with its ids.
void SelectionSheetState::clear() { setState({}); }

QString describeSelectionSheetStateProvider(const foundation::NotifierProvider<SelectionSheetState> &provider)
{
    const QString *sheetId = provider.argument<QString>();
    return provider.name() + QLatin1Char('(') + (sheetId ? *sheetId : QString()) + QLatin1Char(')');
}

} // namespace tovrik

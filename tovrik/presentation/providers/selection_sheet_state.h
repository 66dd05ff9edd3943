#pragma once

#include "foundation/providers/family.h"
#include "tovrik/domain/value/ordered_set.h"

#include <QString>
#include <QStringList>

namespace tovrik {

// The ids chosen in one selection sheet, in the order they were chosen. Unlike OrderedSet, two
// selections are the same only with the same ids in the same order, so that a selection replaced
// by the same ids in another order still reaches its watchers.
class SelectedIds : public OrderedSet<QString> {
public:
    using OrderedSet<QString>::OrderedSet;
    SelectedIds() = default;
    SelectedIds(const OrderedSet<QString> &set) : OrderedSet<QString>(set) {} // NOLINT(google-explicit-constructor)

    friend bool operator==(const SelectedIds &a, const SelectedIds &b) { return a.values() == b.values(); }
};

// The selection of one selection sheet (items, labels, users), kept under the sheet's id for the
// whole run: pages overwrite it with their initial ids when they are opened. Every change assigns
// a new set, so every watcher is told; an operation that changes nothing assigns nothing.
class SelectionSheetState : public foundation::Notifier<SelectedIds> {
public:
    SelectedIds build(foundation::Ref &ref) override;

    // Deselects a selected id (in both modes); otherwise adds it (multiSelect) or makes it the
    // only one.
    void toggle(const QString &id, bool multiSelect);
    // The selection becomes exactly `ids`, in their order, each once.
    void selectAll(const QStringList &ids);
    void remove(const QString &id);
    void clear();
};

// One selection per sheet id ("item_selection_sheet", "label_selection_sheet", …); never released.
extern const foundation::NotifierFamilyProvider<SelectionSheetState, QString> selectionSheetStateProvider;

// "selectionSheetStateProvider(<sheet id>)", for logs.
QString describeSelectionSheetStateProvider(const foundation::NotifierProvider<SelectionSheetState> &provider);

} // namespace tovrik

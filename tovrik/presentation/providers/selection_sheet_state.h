#pragma once

#include "foundation/providers/family.h"
#include "tovrik/domain/value/ordered_set.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace tovrik {

// The ids chosen in one selection sheet, in the order they were chosen: a handle to a set shared
// by reference, so that handing it to every row and watcher copies nothing. Copies made by callers
// behave as values (insert and remove on a shared set copy it first); only the sheet's notifier
// changes its live set in place, so a tap costs the same however many ids are chosen. Unlike
// OrderedSet, two selections are the same only with the same ids in the same order, so that a
// selection replaced by the same ids in another order still reaches its watchers.
class SelectedIds {
public:
    SelectedIds() = default;
    SelectedIds(std::initializer_list<QString> ids);
    SelectedIds(const OrderedSet<QString> &set); // NOLINT(google-explicit-constructor)
    template <typename Range>
    static SelectedIds fromRange(const Range &range)
    {
        SelectedIds ids;
        for (const auto &id : range)
            ids.insert(id);
        return ids;
    }

    bool contains(const QString &id) const;
    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // The ids in the order they were chosen.
    QStringList values() const;
    void insert(const QString &id);
    void remove(const QString &id);
    // The ids that are also in `ids`, in their order (this selection itself when all are).
    SelectedIds onlyIn(const QSet<QString> &ids) const;

    friend bool operator==(const SelectedIds &a, const SelectedIds &b);

private:
    friend class SelectionSheetState;
    struct Data;
    // The set to change, copied first when another handle shares it (unless `inPlace`).
    Data &writable(bool inPlace);

    std::shared_ptr<Data> d;
    // Changes made through this handle's set when it was taken: two handles of one set are the
    // same selection only at the same count.
    quint64 version = 0;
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

/*
 * Keeps the chosen ids of a selection sheet as an ordered list, in one notifier per sheet id, and
 * turns rows and choices into widgets. Taps change the list through the notifier, the row
 * conversion marks each row against a set of ids, and the choose button watches the list and hands
 * it over as a set, so the order of choosing is lost there.
 */
#pragma once
// TEMPORARY stand-in until the shared selection state lands; removed at the merge.

#include "foundation/providers/providers.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/extensions/selection_sheet_item.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QSet>
#include <QStringList>

namespace tovrik {

class SelectionSheetState : public foundation::Notifier<QStringList> {
public:
    QStringList build(foundation::Ref &) override { return {}; }
    // A chosen id is taken out in both modes, so a single selection can become empty again. From
    // {a, b}, toggling c gives {a, b, c} with multiSelect and {c} without; toggling a gives {b}
    // either way.
    void toggle(const QString &id, bool multiSelect)
    {
        QStringList next = state();
        if (next.contains(id))
            next.removeAll(id);
        else if (multiSelect)
            next.append(id);
        else
            next = {id};
        setState(next);
    }
    void selectAll(const QStringList &ids)
    {
        // Starts from an empty list, so the ids replace the old selection. A repeated id keeps its
        // first place: b, a, b becomes {b, a}.
        QStringList next;
        for (const QString &id : ids)
            if (!next.contains(id))
                next.append(id);
        setState(next);
    }
    void remove(const QString &id)
    {
        // Returns before setState, so an id that isn't chosen changes nothing.
        if (!state().contains(id))
            return;
        QStringList next = state();
        next.removeAll(id);
        setState(next);
    }
    void clear() { setState({}); }
};

inline const foundation::NotifierFamilyProvider<SelectionSheetState, QString> selectionSheetStateProvider(
    "selectionSheetStateProvider", [](const QString &) { return std::make_unique<SelectionSheetState>(); }, {.keepAlive = true});

namespace SelectionItemToBottomSheetItem {
inline tovrik_ui::CBottomSheetSelectItem toBottomSheetItem(const SelectionSheetItem &row, const QSet<QString> &selected)
{
    tovrik_ui::CBottomSheetSelectItem entry;
    entry.title = row.title;
    if (row.subtitle)
        entry.subtitle = tovrik_ui::UiText(*row.subtitle);
    entry.icon = row.icon;
    entry.selected = selected.contains(row.id);
    // Without a colour the entry gets an invalid QColor, which isValid() tells apart from a real
    // one.
    entry.iconBackgroundColor = row.iconBackgroundColor.value_or(QColor());
    entry.activeIconBackgroundColor = row.activeIconBackgroundColor;
    entry.id = row.id;
    // Children are checked against the same set at every depth, so a chosen child does not mark
    // its parent.
    for (const SelectionSheetItem &child : row.children)
        entry.children.append(toBottomSheetItem(child, selected));
    return entry;
}
} // namespace SelectionItemToBottomSheetItem

class SheetSelectionChooseSab : public tovrik_ui::ConsumerView {
public:
    SheetSelectionChooseSab(QString sheetId, std::function<void(const QSet<QString> &)> onConfirm)
        : tovrik_ui::ConsumerView([sheetId, onConfirm](tovrik_ui::ViewRef &ref) -> QWidget * {
              const QStringList ids = ref.watch(selectionSheetStateProvider(sheetId));
              const QSet<QString> set(ids.begin(), ids.end());
              return new SheetConfirmButton(localised([n = ids.size()](const Translations &t) { return t.choose() + QStringLiteral(" (%1)").arg(n); }),
                                            [onConfirm, set](bool) { onConfirm(set); });
          })
    {
    }
};

} // namespace tovrik

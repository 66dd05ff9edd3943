#include "tovrik/presentation/providers/selection_sheet_state.h"

namespace tovrik {

SelectedIds SelectionSheetState::build(foundation::Ref &) { return {}; }

void SelectionSheetState::toggle(const QString &id, bool multiSelect)
{
    SelectedIds next;
    if (state().contains(id)) {
        next = state();
        next.remove(id);
    } else if (multiSelect) {
        next = state();
        next.insert(id);
    } else {
        next.insert(id);
    }
    setState(std::move(next));
}

void SelectionSheetState::selectAll(const QStringList &ids) { setState(SelectedIds(OrderedSet<QString>::fromRange(ids))); }

void SelectionSheetState::remove(const QString &id)
{
    if (!state().contains(id))
        return;
    SelectedIds next = state();
    next.remove(id);
    setState(std::move(next));
}

void SelectionSheetState::clear() { setState({}); }

QString describeSelectionSheetStateProvider(const foundation::NotifierProvider<SelectionSheetState> &provider)
{
    const QString *sheetId = provider.argument<QString>();
    return provider.name() + QLatin1Char('(') + (sheetId ? *sheetId : QString()) + QLatin1Char(')');
}

} // namespace tovrik

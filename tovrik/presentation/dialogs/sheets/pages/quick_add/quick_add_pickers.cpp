/*
 * Opens value pages on top of the quick add sheet. push is the common route that prepares a
 * placement and builds the page; selectLabels adds the label request and the step of storing and
 * leaving, and selectOneLabel wraps it by converting between an optional id and a list.
 */
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_pickers.h"

#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

namespace quick_add_pickers {

void push(QWidget *view, const std::function<void()> &onClose, const MakePage &make)
{
    SheetFrame::push(view, [&onClose, &make](const SheetOpening &opening) {
        ItemValuePages::Placement placement = ItemValuePages::placementFor(opening);
        // Replaced before the page is made, so that closing from the picker uses quick add's own
        // callback.
        placement.onClose = onClose;
        return make(*opening.container.read(itemValuePagesProvider), placement)->build(opening.container);
    });
}

void selectLabels(QWidget *view, const std::function<void()> &onClose, const QString &sheetId, LabelType type,
                  const QStringList &current, std::function<void(const QStringList &)> store)
{
    // Checked first because the container is looked up from this widget.
    if (!view)
        return;
    const QString name = ProviderScope::of(view).read(itemCreationStateProvider).itemDraft.name.value_or(QString());
    // The selected field stays empty because the starting ids travel separately as current;
    // several choices are allowed for tags alone.
    const LabelSelectionRequest request{.sheetName = sheetId,
                                        .type = type,
                                        .selected = {},
                                        .multiple = type == LabelType::tag,
                                        .contextName = name,
                                        .hasNone = true};
    push(view, onClose, [request, current, store](const ItemValuePages &pages, const ItemValuePages::Placement &placement) {
        return pages.labels(placement, request, current, [store, leave = placement.leave](const QStringList &chosen) {
            store(chosen);
            leave();
        });
    });
}

void selectOneLabel(QWidget *view, const std::function<void()> &onClose, const QString &sheetId, LabelType type,
                    const std::optional<QString> &current, std::function<void(const std::optional<QString> &)> store)
{
    // For example, a current id goes in as a one-element list, and a confirmed empty list comes
    // back as no id.
    selectLabels(view, onClose, sheetId, type, current ? QStringList{*current} : QStringList{}, [store](const QStringList &chosen) {
        store(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen.first()));
    });
}

} // namespace quick_add_pickers

} // namespace tovrik

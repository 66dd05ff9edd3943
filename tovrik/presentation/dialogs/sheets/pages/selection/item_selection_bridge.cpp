#include "tovrik/presentation/dialogs/sheets/pages/selection/item_selection_bridge.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "foundation/providers/providers.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// TEMPORARY until the shared selection state is merged.
class TmpSelection : public foundation::Notifier<QStringList> {
public:
    QStringList build(foundation::Ref &) override { return {}; }
};
const foundation::NotifierFamilyProvider<TmpSelection, QString> selectionProvider(
    "tmpSelection", [](const QString &) { return std::make_unique<TmpSelection>(); }, {.keepAlive = true});

} // namespace

QStringList ItemSelectionBridge::watchSelection(ViewRef &ref, const QString &sheetId)
{
    return ref.watch(selectionProvider(sheetId));
}

QStringList ItemSelectionBridge::readSelection(foundation::ProviderContainer &container, const QString &sheetId)
{
    return container.read(selectionProvider(sheetId));
}

void ItemSelectionBridge::select(foundation::ProviderContainer &container, const QString &sheetId, const QStringList &ids)
{
    QStringList unique;
    for (const QString &id : ids)
        if (!unique.contains(id))
            unique << id;
    container.notifier(selectionProvider(sheetId)).setState(unique);
}

void ItemSelectionBridge::toggle(foundation::ProviderContainer &container, const QString &sheetId, const QString &id, bool multiSelect)
{
    QStringList now = readSelection(container, sheetId);
    if (now.contains(id))
        now.removeAll(id);
    else if (multiSelect)
        now << id;
    else
        now = {id};
    container.notifier(selectionProvider(sheetId)).setState(now);
}

void ItemSelectionBridge::remove(foundation::ProviderContainer &container, const QString &sheetId, const QString &id)
{
    QStringList now = readSelection(container, sheetId);
    if (now.removeAll(id))
        container.notifier(selectionProvider(sheetId)).setState(now);
}

void ItemSelectionBridge::clear(foundation::ProviderContainer &container, const QString &sheetId)
{
    container.notifier(selectionProvider(sheetId)).setState({});
}

QWidget *ItemSelectionBridge::chooseBar(const QString &sheetId, std::function<void(const QStringList &)> onConfirm)
{
    return new ConsumerView([sheetId, onConfirm](ViewRef &ref) -> QWidget * {
        const QStringList ids = watchSelection(ref, sheetId);
        auto *button = new SheetConfirmButton(localised([n = ids.size()](const Translations &t) { return t.choose() + QStringLiteral(" (%1)").arg(n); }),
                                              [onConfirm, ids](bool) { onConfirm(ids); });
        button->setObjectName(QStringLiteral("choose"));
        return button;
    });
}

CBottomSheetSelectItem ItemSelectionBridge::row(const SelectionSheetItem &item, const QStringList &selected)
{
    CBottomSheetSelectItem entry = item.toSelectItem();
    entry.selected = selected.contains(item.id);
    return entry;
}

QWidget *ItemSelectionBridge::filterContextSubtitle(const std::optional<QList<FilterContextEntry>> &entries, const CustomColorScheme &)
{
    if (!entries || entries->isEmpty())
        return TextSpanView::plain(localised(&Translations::filterContextAllItems), [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); });
    QStringList parts;
    for (const FilterContextEntry &e : *entries)
        parts << e.label + QStringLiteral(": ") + e.value;
    return TextSpanView::plain(parts.join(QStringLiteral(", ")), [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); });
}

} // namespace tovrik

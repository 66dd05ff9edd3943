#include "tovrik/presentation/components/history/changelog_restore.h"

#include "tovrik/application/use_cases/items/restore_item_to_creation.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/restore_label_to_creation.h"
#include "tovrik/application/use_cases/labels/watch_items_with_labels.h"
#include "tovrik/presentation/components/history/changelog_values.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/create/label_create_edit_sheet_page.h"
#include "tovrik/presentation/pages/create_items/create_items_navigation.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik/presentation/providers/taken_restored_code.h"
#include "tovrik/presentation/utils/screen_size_utils.h"

#include "foundation/first_value.h"
#include "foundation/on_settled.h"

#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using tovrik_ui::PagedModalSheet;

namespace {

// The label creation page alone in a sheet, over the draft the restore has filled.
class RestoredLabelSheetAction final : public SheetAction {
public:
    RestoredLabelSheetAction(QWidget *context, LabelType type) : SheetAction(context), m_type(type) {}

protected:
    std::optional<QString> openingLine() const override { return std::nullopt; }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override
    {
        return LabelCreateEditSheetPage(opening.colorScheme, false, opening.close, [](const QString &) {}, m_type).build(opening.container);
    }

private:
    LabelType m_type;
};

// Fills the creation form with the restored item, the codes other items carry now left out (the
// form says so), and opens the create-items screen.
void openRestoredItem(QWidget *context, const ChangelogWithRelatedData &entry, const QSet<QString> &takenCodes)
{
    const auto restored = RestoreItemToCreation().call(entry, takenCodes);
    if (!restored)
        return;
    foundation::ProviderContainer &container = tovrik_ui::ProviderScope::of(context);
    std::optional<TakenRestoredCode> taken;
    if (!takenCodes.isEmpty())
        taken = TakenRestoredCode{.code = *takenCodes.cbegin(), .restored = *restored};
    container.notifier(takenRestoredCodeProvider).set(taken);
    container.notifier(itemCreationStateProvider).restoreFromState(*restored);
    // Narrow windows show the form as a screen under the open history sheet: that sheet
    // goes, or the restore would seem to do nothing. Wide ones open the form over it.
    PagedModalSheet *history = ScreenSizeUtils::isDesktop(context) ? nullptr : PagedModalSheet::of(context);
    create_items_navigation::open(context);
    if (history)
        history->dismiss();
}

QFuture<foundation::Unit> restoreItem(QWidget *context, const ChangelogWithRelatedData &entry)
{
    const QStringList codes = RestoreItemToCreation::codesOf(entry);
    if (codes.isEmpty()) {
        openRestoredItem(context, entry, {});
        return QtFuture::makeReadyFuture(foundation::unit);
    }
    // The items of the current organisation that carry the code now, found as the form's
    // duplicate check finds them.
    const auto lookup = tovrik_ui::ProviderScope::of(context).read(watchItemsWithLabelsProvider);
    const QFuture<QList<ItemWithLabels>> carriers = foundation::firstValue(lookup->call(ItemsFilter{}.copyWith({.itemIds = codes})));
    return foundation::onSettled(carriers, context, [context, entry](const QFuture<QList<ItemWithLabels>> &found) {
        QSet<QString> taken;
        try {
            for (const ItemWithLabels &carrier : found.result())
                taken.insert(carrier.item.itemId);
        } catch (...) {
            // Not known: the code is entered, and the form's own duplicate check tells if it is taken.
        }
        openRestoredItem(context, entry, taken);
        return foundation::unit;
    });
}

} // namespace

QFuture<foundation::Unit> restoreDeletedEntry(QWidget *context, const ChangelogWithRelatedData &entry)
{
    if (!context)
        return QtFuture::makeReadyFuture(foundation::unit);
    if (entry.changelog.elementType == ChangelogElementType::item)
        return restoreItem(context, entry);
    const auto draft = RestoreLabelToCreation().call(entry);
    if (!draft)
        return QtFuture::makeReadyFuture(foundation::unit);
    tovrik_ui::ProviderScope::of(context).notifier(labelDraftProvider).setState(*draft);
    const LabelType type = enumFromName<LabelType>(changelog_values::oldValue(entry.changelog, "type").value_or(QString()))
                               .value_or(LabelType::location);
    RestoredLabelSheetAction(context, type).show();
    return QtFuture::makeReadyFuture(foundation::unit);
}

} // namespace tovrik

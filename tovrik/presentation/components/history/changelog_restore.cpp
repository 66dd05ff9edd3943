#include "tovrik/presentation/components/history/changelog_restore.h"

#include "tovrik/application/use_cases/items/restore_item_to_creation.h"
#include "tovrik/application/use_cases/labels/restore_label_to_creation.h"
#include "tovrik/presentation/components/history/changelog_values.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/create/label_create_edit_sheet_page.h"
#include "tovrik/presentation/pages/create_items/create_items_navigation.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik/presentation/utils/screen_size_utils.h"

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

} // namespace

void restoreDeletedEntry(QWidget *context, const ChangelogWithRelatedData &entry)
{
    if (!context)
        return;
    foundation::ProviderContainer &container = tovrik_ui::ProviderScope::of(context);
    if (entry.changelog.elementType == ChangelogElementType::item) {
        const auto state = RestoreItemToCreation().call(entry);
        if (!state)
            return;
        container.notifier(itemCreationStateProvider).restoreFromState(*state);
        // Narrow windows show the form as a screen under the open history sheet: that sheet
        // goes, or the restore would seem to do nothing. Wide ones open the form over it.
        PagedModalSheet *history = ScreenSizeUtils::isDesktop(context) ? nullptr : PagedModalSheet::of(context);
        create_items_navigation::open(context);
        if (history)
            history->dismiss();
        return;
    }
    const auto draft = RestoreLabelToCreation().call(entry);
    if (!draft)
        return;
    container.notifier(labelDraftProvider).setState(*draft);
    const LabelType type = enumFromName<LabelType>(changelog_values::oldValue(entry.changelog, "type").value_or(QString()))
                               .value_or(LabelType::location);
    RestoredLabelSheetAction(context, type).show();
}

} // namespace tovrik

#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_pickers.h"

#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_row_context.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/user_selection_sheet_page.h"
#include "tovrik/presentation/pages/not_built/not_built_navigation.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

namespace tovrik {

void pushLabelsFilterPicker(QWidget *view, const FilterRowContext &row, LabelType, const QStringList &, const tovrik_ui::UiText &,
                            std::function<void(const QStringList &)>)
{
    pushNotBuiltPage(view, QStringLiteral("LabelsSelectionSheetPage"), row.onClose);
}

void pushUsersFilterPicker(QWidget *view, const FilterRowContext &row, const QStringList &initialIds,
                           std::function<void(const QStringList &)> onConfirm)
{
    if (tovrik_ui::PagedModalSheet *sheet = view ? tovrik_ui::PagedModalSheet::of(view) : nullptr)
        sheet->pushPage(UserSelectionSheetPage(*row.colorScheme, row.onClose, initialIds,
                                               [onConfirm](const SelectedIds &chosen) {
                                                   if (onConfirm)
                                                       onConfirm(chosen.values());
                                               })
                            .build(*row.container));
}

} // namespace tovrik

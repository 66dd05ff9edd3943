/*
 * Opens the label and user pickers as further pages on the sheet that holds `view`. Each function
 * turns the row context, the initial ids and a confirm callback into a page, builds it with the
 * row's container and pushes it through SheetFrame. The chosen SelectedIds come back as a plain
 * list; storing them and going back to the filter page is left to the caller's `onConfirm`.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_pickers.h"

#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_row_context.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/user_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/models/label_selection_config.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/labels_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"

namespace tovrik {

void pushLabelsFilterPicker(QWidget *view, const FilterRowContext &row, LabelType type, const QStringList &initialIds,
                            const tovrik_ui::UiText &title, std::function<void(const QStringList &)> onConfirm)
{
    LabelSelectionConfig config;
    config.sheetId = QStringLiteral("label_selection_sheet");
    config.labelType = type;
    config.colorScheme = row.colorScheme;
    config.onConfirm = [onConfirm](const SelectedIds &chosen) {
        // An empty `onConfirm` is allowed: the choice is then dropped here instead of the call
        // throwing.
        if (onConfirm)
            onConfirm(chosen.values());
    };
    config.onClose = row.onClose;
    config.multiSelect = true;
    config.showCreateNew = false;
    config.initialIds = initialIds;
    config.title = title;
    config.isCreation = false;
    SheetFrame::push(view, [&config, &row](const SheetOpening &) { return LabelsSelectionSheetPage(config, true).build(*row.container); });
}

void pushUsersFilterPicker(QWidget *view, const FilterRowContext &row, const QStringList &initialIds,
                           std::function<void(const QStringList &)> onConfirm)
{
    SheetFrame::push(view, [&](const SheetOpening &) {
        // The scheme and the container are dereferenced here, so both pointers in `row` must be
        // set.
        return UserSelectionSheetPage(*row.colorScheme, row.onClose, initialIds,
                                      [onConfirm](const SelectedIds &chosen) {
                                          if (onConfirm)
                                              onConfirm(chosen.values());
                                      })
            .build(*row.container);
    });
}

} // namespace tovrik

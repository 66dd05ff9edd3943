#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_pickers.h"

#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_row_context.h"
#include "tovrik/presentation/pages/not_built/not_built_navigation.h"

namespace tovrik {

void pushLabelsFilterPicker(QWidget *view, const FilterRowContext &row, LabelType, const QStringList &, const tovrik_ui::UiText &,
                            std::function<void(const QStringList &)>)
{
    pushNotBuiltPage(view, QStringLiteral("LabelsSelectionSheetPage"), row.onClose);
}

void pushUsersFilterPicker(QWidget *view, const FilterRowContext &row, const QStringList &, std::function<void(const QStringList &)>)
{
    pushNotBuiltPage(view, QStringLiteral("UserSelectionSheetPage"), row.onClose);
}

} // namespace tovrik

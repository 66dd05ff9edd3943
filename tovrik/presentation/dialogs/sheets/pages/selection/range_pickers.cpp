#include "tovrik/presentation/dialogs/sheets/pages/selection/range_pickers.h"

#include "tovrik/presentation/pages/not_built/not_built_navigation.h"

namespace tovrik {

void pushDatePicker(QWidget *view, foundation::ProviderContainer &, const tovrik_ui::CustomColorScheme &, std::function<void()> onClose,
                    const tovrik_ui::UiText &, const std::optional<foundation::DateTime> &,
                    std::function<void(std::optional<foundation::DateTime>)>)
{
    pushNotBuiltPage(view, QStringLiteral("DateSelectionSheetPage"), onClose);
}

void pushCountPicker(QWidget *view, foundation::ProviderContainer &, const tovrik_ui::CustomColorScheme &, std::function<void()> onClose,
                     const tovrik_ui::UiText &, int, std::function<void(int)>)
{
    pushNotBuiltPage(view, QStringLiteral("NumberSelectionSheetPage"), onClose);
}

} // namespace tovrik

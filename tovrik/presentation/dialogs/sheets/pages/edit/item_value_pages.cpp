#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"

#include "tovrik/presentation/pages/not_built/not_built_sheet_page.h"

namespace tovrik {

namespace {

ItemValuePages::PagePtr notBuilt(const ItemValuePages::Placement &placement, const char *destination)
{
    return std::make_unique<NotBuiltSheetPage>(placement.colorScheme, placement.canBack, placement.onClose, QLatin1String(destination));
}

} // namespace

ItemValuePages::PagePtr ItemValuePages::labels(const Placement &placement, const LabelSelectionRequest &, const QStringList &,
                                               std::function<void(const QStringList &)>, const std::optional<QStringList> &)
{
    return notBuilt(placement, "LabelsSelectionSheetPage");
}

ItemValuePages::PagePtr ItemValuePages::expirationDate(const Placement &placement, const std::optional<foundation::DateTime> &, const QString &,
                                                       bool, std::function<void(const std::optional<foundation::DateTime> &)>)
{
    return notBuilt(placement, "DateSelectionSheetPage");
}

ItemValuePages::PagePtr ItemValuePages::count(const Placement &placement, const CountRequest &, const QString &, const tovrik_ui::UiText &,
                                              std::function<void(qint64)>)
{
    return notBuilt(placement, "NumberSelectionSheetPage");
}

ItemValuePages::PagePtr ItemValuePages::text(const Placement &placement, const TextEditRequest &, std::function<void(const QString &)>)
{
    return notBuilt(placement, "TextCreationSheetPage");
}

} // namespace tovrik

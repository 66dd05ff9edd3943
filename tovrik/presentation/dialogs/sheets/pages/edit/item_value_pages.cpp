#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"

#include "tovrik/presentation/pages/not_built/not_built_sheet_page.h"

namespace tovrik {

namespace {

// The value and label pages of the selection sheets.
class SheetItemValuePages final : public ItemValuePages {
public:
    PagePtr labels(const Placement &placement, const LabelSelectionRequest &, const QStringList &, std::function<void(const QStringList &)>,
                   const std::optional<QStringList> &) const override
    {
        return notBuilt(placement, "LabelsSelectionSheetPage");
    }
    PagePtr expirationDate(const Placement &placement, const std::optional<foundation::DateTime> &, const QString &, bool,
                           std::function<void(const std::optional<foundation::DateTime> &)>) const override
    {
        return notBuilt(placement, "DateSelectionSheetPage");
    }
    PagePtr count(const Placement &placement, const CountRequest &, const QString &, const tovrik_ui::UiText &,
                  std::function<void(qint64)>) const override
    {
        return notBuilt(placement, "NumberSelectionSheetPage");
    }
    PagePtr text(const Placement &placement, const TextEditRequest &, std::function<void(const QString &)>) const override
    {
        return notBuilt(placement, "TextCreationSheetPage");
    }

private:
    static PagePtr notBuilt(const Placement &placement, const char *destination)
    {
        return std::make_unique<NotBuiltSheetPage>(placement.colorScheme, placement.canBack, placement.onClose, QLatin1String(destination));
    }
};

} // namespace

ItemValuePagesPtr makeItemValuePages()
{
    return std::make_shared<SheetItemValuePages>();
}

} // namespace tovrik

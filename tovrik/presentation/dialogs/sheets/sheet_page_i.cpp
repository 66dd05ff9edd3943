#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_back_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_close_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_sufix_widgets.h"
#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"

namespace tovrik {

SheetPageI::SheetPageI(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                       std::function<void()> onBackOverride)
    : m_colorScheme(&colorScheme), m_canBack(canBack), m_onClose(std::move(onClose)), m_onBackOverride(std::move(onBackOverride))
{
}

SheetPageI::~SheetPageI() = default;

QWidget *SheetHeader::build(const tovrik_ui::UiText &title, const QList<QWidget *> &extraControls,
                            const std::optional<tovrik_ui::UiText> &subtitle) const
{
    QWidget *close = new SheetCloseButton(onClose);
    QWidget *trailing = close;
    if (!extraControls.isEmpty())
        trailing = new SheetSufixWidgets(QList<QWidget *>(extraControls) << close);
    return new tovrik_ui::CBottomSheetHeader({.title = title,
                                              .leading = canBack ? new SheetBackButton(onBack) : nullptr,
                                              .trailing = trailing,
                                              .showDragHandle = true,
                                              .subtitle = subtitle});
}

} // namespace tovrik

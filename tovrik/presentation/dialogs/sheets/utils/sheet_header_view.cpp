/*
 * Assembles the kit's header from a page's callbacks, its title and a ready-made view for the line
 * under the title.
 */
#include "tovrik/presentation/dialogs/sheets/utils/sheet_header_view.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_back_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_close_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_sufix_widgets.h"
#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"

namespace tovrik {

QWidget *buildSheetHeaderView(const SheetHeader &header, const tovrik_ui::UiText &title, const QList<QWidget *> &extraControls, QWidget *bottom)
{
    QWidget *close = new SheetCloseButton(header.onClose);
    QWidget *trailing = close;
    // The close button is added to a copy of the extra controls, so it comes last and the caller's
    // list is unchanged. With no extras it is used alone, without the row around it.
    if (!extraControls.isEmpty())
        trailing = new SheetSufixWidgets(QList<QWidget *>(extraControls) << close);
    // A page that cannot go back gets no leading control. The plain subtitle stays empty because
    // `bottom` fills that line.
    return new tovrik_ui::CBottomSheetHeader({.title = title,
                                              .leading = header.canBack ? new SheetBackButton(header.onBack) : nullptr,
                                              .trailing = trailing,
                                              .showDragHandle = true,
                                              .bottom = bottom,
                                              .subtitle = std::nullopt});
}

} // namespace tovrik

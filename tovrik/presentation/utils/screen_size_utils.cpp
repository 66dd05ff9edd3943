/*
 * Chooses a sheet's presentation by window width: 767 gives a bottom sheet, 768 a dialog, 1024 a
 * side sheet.
 */
#include "tovrik/presentation/utils/screen_size_utils.h"

#include <QWidget>

namespace tovrik {

tovrik_ui::ModalSheetType ScreenSizeUtils::modalTypeForWidth(int width)
{
    if (width < desktopMinWidth)
        return tovrik_ui::ModalSheetType::bottomSheet;
    return width < sideSheetMinWidth ? tovrik_ui::ModalSheetType::dialog : tovrik_ui::ModalSheetType::sideSheet;
}

int ScreenSizeUtils::windowWidth(const QWidget *context)
{
    // A null context counts as width 0, hence mobile.
    return context ? context->window()->width() : 0;
}

} // namespace tovrik

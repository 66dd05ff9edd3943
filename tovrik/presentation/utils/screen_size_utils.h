#pragma once

#include "tovrik_ui/modal_sheet/modal_sheet_type.h"

class QWidget;

namespace tovrik {

// Where the layouts split, by the width of the window a view is in (logical pixels): mobile below
// 768; from 768 the desktop layout with dialogs, from 1024 with side sheets.
class ScreenSizeUtils {
public:
    static constexpr int desktopMinWidth = 768;
    static constexpr int sideSheetMinWidth = 1024;

    static bool isDesktopWidth(int width) { return width >= desktopMinWidth; }
    static tovrik_ui::ModalSheetType modalTypeForWidth(int width);

    static int windowWidth(const QWidget *context);
    static bool isDesktop(const QWidget *context) { return isDesktopWidth(windowWidth(context)); }
    // The presentation of a sheet opened from `context` now (sheets ask again on every resize).
    static tovrik_ui::ModalSheetType adaptiveModalType(QWidget *context) { return modalTypeForWidth(windowWidth(context)); }
};

} // namespace tovrik

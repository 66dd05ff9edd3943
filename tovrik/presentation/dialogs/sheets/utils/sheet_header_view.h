#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// A page header whose line under the title is a view of its own (a styled subtitle built by the
// subtitle builders) rather than a plain text; otherwise as SheetHeader::build.
QWidget *buildSheetHeaderView(const SheetHeader &header, const tovrik_ui::UiText &title, const QList<QWidget *> &extraControls,
                              QWidget *bottom);

} // namespace tovrik

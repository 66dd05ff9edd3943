#pragma once

#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <functional>

namespace tovrik {

// The action bar of a selection page: "Choose (n)" with the number of ids chosen in the sheet's
// selection, always enabled (also with nothing chosen). A tap logs the confirmation and hands the
// selection as last shown to `onConfirm`.
class SheetSelectionChooseSab : public tovrik_ui::ConsumerView {
    Q_OBJECT
public:
    SheetSelectionChooseSab(const QString &sheetId, std::function<void(const SelectedIds &)> onConfirm, QWidget *parent = nullptr);
};

} // namespace tovrik

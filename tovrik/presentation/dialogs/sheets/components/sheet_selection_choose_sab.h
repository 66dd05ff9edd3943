#pragma once

#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <functional>

namespace tovrik {

// The action bar of a selection page: "Choose (n)" with the number of ids chosen in the sheet's
// selection, always enabled (also with nothing chosen). A tap logs the confirmation and hands the
// selection as last shown to `onConfirm`. `watchSelection` (none: the sheet's selection as it is)
// is what the page shows as chosen, for pages whose selection can name rows that are gone.
class SheetSelectionChooseSab : public tovrik_ui::ConsumerView {
    Q_OBJECT
public:
    using WatchSelection = std::function<SelectedIds(tovrik_ui::ViewRef &ref)>;

    SheetSelectionChooseSab(const QString &sheetId, std::function<void(const SelectedIds &)> onConfirm, WatchSelection watchSelection = {},
                            QWidget *parent = nullptr);
};

} // namespace tovrik

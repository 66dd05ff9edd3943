#pragma once

#include "tovrik_ui/screen/consumer_view.h"

namespace tovrik {

// "Export mode": two cards side by side, labels and table, the current mode selected; a tap
// switches the print mode.
class PrintModeSelector : public tovrik_ui::ConsumerView {
    Q_OBJECT
public:
    explicit PrintModeSelector(QWidget *parent = nullptr);
};

} // namespace tovrik

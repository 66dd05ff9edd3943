#pragma once

#include "tovrik_ui/screen/consumer_view.h"

namespace tovrik {

// The label preview of the print sheet: the label of the print list's most recently changed item
// under the current label fields and size, centred on an elevated surface; "No items to preview"
// for an empty list, a spinner while the items load.
class PrintingLabelPreviewSection : public tovrik_ui::ConsumerView {
    Q_OBJECT
public:
    static constexpr int boxHeight = 150;

    explicit PrintingLabelPreviewSection(QWidget *parent = nullptr);
};

} // namespace tovrik

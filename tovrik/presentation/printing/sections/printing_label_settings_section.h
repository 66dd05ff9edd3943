#pragma once

#include "tovrik_ui/screen/consumer_view.h"

namespace tovrik {

// The label's fields: four switches (name, description, item ID, expiration).
class PrintingLabelSettingsSection : public tovrik_ui::ConsumerView {
    Q_OBJECT
public:
    explicit PrintingLabelSettingsSection(QWidget *parent = nullptr);
};

// "Label size": 40x30mm, 50x30mm, 50x50mm, the stored size chosen.
class PrintingLabelSizeSelector : public tovrik_ui::ConsumerView {
    Q_OBJECT
public:
    explicit PrintingLabelSizeSelector(QWidget *parent = nullptr);
};

} // namespace tovrik

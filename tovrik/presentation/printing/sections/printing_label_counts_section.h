#pragma once

#include "tovrik_ui/screen/consumer_view.h"

#include <functional>

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// "Print counts": one row per item found, its name, its register count ("Current count: n") and
// the copies to print at the end. A tap opens the number page onto the sheet (0 to 9999); the
// confirmed number becomes the item's copies, then the number page closes.
class PrintingLabelCountsSection : public tovrik_ui::ConsumerView {
    Q_OBJECT
public:
    // `onClose` and `colorScheme` are the print page's, handed to the number page.
    PrintingLabelCountsSection(std::function<void()> onClose, const tovrik_ui::CustomColorScheme &colorScheme, QWidget *parent = nullptr);
};

} // namespace tovrik

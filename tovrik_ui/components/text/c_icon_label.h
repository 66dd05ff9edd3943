#pragma once

#include "tovrik_ui/components/text/icon_text_row.h"

#include <optional>

namespace tovrik_ui {

// An icon at 20 and a one-line text 8 after it (cut with "…" when the row is narrower), as wide
// as its content. The icon takes `color` (default: the secondary text colour); the text takes
// `style` (default: bold 16 secondary).
class CIconLabel : public IconTextRow {
    Q_OBJECT
public:
    CIconLabel(IconData icon, const UiText &text, std::optional<QColor> color = std::nullopt, TextStyleBuilder style = {},
               QWidget *parent = nullptr);
};

} // namespace tovrik_ui

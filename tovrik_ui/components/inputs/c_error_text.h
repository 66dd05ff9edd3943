#pragma once

#include "tovrik_ui/components/text/icon_text_row.h"

namespace tovrik_ui {

// A message line of an error: the icon at 20 and the text in regular 14, both in the error red,
// the text wrapping in the width left to it.
class CErrorText : public IconTextRow {
    Q_OBJECT
public:
    static constexpr QRgb color = 0xFFCD4266;
    // The warning icon of input errors.
    static constexpr IconData warningIcon{0xE4E2}; // "warning-circle"

    CErrorText(const UiText &text, IconData icon = warningIcon, QWidget *parent = nullptr);
};

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/components/text/icon_text_row.h"
#include "tovrik_ui/constants/c_icons.h"

namespace tovrik_ui {

// A message line of an error: the icon at 20 and the text in regular 14, both in the scheme's error red,
// the text wrapping in the width left to it.
class CErrorText : public IconTextRow {
    Q_OBJECT
public:
    // The icon is the warning circle of input errors unless given.
    CErrorText(const UiText &text, IconData icon = CIcons::warningCircle, QWidget *parent = nullptr);
};

} // namespace tovrik_ui

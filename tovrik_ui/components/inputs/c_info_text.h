#pragma once

#include "tovrik_ui/components/text/icon_text_row.h"

namespace tovrik_ui {

// A hint line: the icon at 24 in the tertiary text colour and the text in regular 14 tertiary.
class CInfoText : public IconTextRow {
    Q_OBJECT
public:
    CInfoText(IconData icon, const UiText &text, QWidget *parent = nullptr);
};

} // namespace tovrik_ui

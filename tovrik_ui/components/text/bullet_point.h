#pragma once

#include "tovrik_ui/components/text/icon_text_row.h"

namespace tovrik_ui {

// A bullet of an explanation: 8 in from the left, a filled dot of 4 in the tertiary text colour,
// 8 apart from the text in regular 14 secondary, which wraps in the width left.
class BulletPoint : public IconTextRow {
    Q_OBJECT
public:

    explicit BulletPoint(const UiText &text, QWidget *parent = nullptr);
};

} // namespace tovrik_ui

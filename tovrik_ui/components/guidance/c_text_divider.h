#pragma once

#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik_ui {

// A text centred in its row in bold 16 in the disabled colour; no lines beside it.
class CTextDivider : public TextSpanView {
    Q_OBJECT
public:
    explicit CTextDivider(const UiText &text, QWidget *parent = nullptr);
};

} // namespace tovrik_ui

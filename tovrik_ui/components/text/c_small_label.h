#pragma once

#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik_ui {

// A small caption: regular 14 in the tertiary text colour, wrapped to the width it gets.
class CSmallLabel : public TextSpanView {
    Q_OBJECT
public:
    explicit CSmallLabel(const UiText &text, QWidget *parent = nullptr)
        : TextSpanView([text](const CustomColorScheme &s) { return TextSpan{text, s.textStyles.regular14Tertiary(), {}}; },
                       true, parent) {}
};

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/components/inputs/c_text_input.h"

namespace tovrik_ui {

class CLabel;

// A CLabel over a medium CTextInput, 12 apart. The input takes the given options except its size
// (always medium) and hiding the text (never).
class CLabeledTextInput : public QWidget {
    Q_OBJECT
public:
    CLabeledTextInput(const UiText &label, CTextInputOptions input, const UiText &secondaryText = {},
                      QWidget *parent = nullptr);

    CLabel *label() const { return m_label; }
    CTextInput *input() const { return m_input; }

private:
    CLabel *m_label;
    CTextInput *m_input;
};

} // namespace tovrik_ui

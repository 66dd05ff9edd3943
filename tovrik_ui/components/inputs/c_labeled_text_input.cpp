/*
 * Builds a label over a text input and stacks them in a column.
 */
#include "tovrik_ui/components/inputs/c_labeled_text_input.h"

#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

CLabeledTextInput::CLabeledTextInput(const UiText &label, CTextInputOptions input, const UiText &secondaryText,
                                     QWidget *parent)
    : QWidget(parent)
{
    // Set before the options are moved into the input, so these two override whatever the caller
    // chose.
    input.size = CTextInputSize::medium;
    input.obscureText = false;
    CLabelOptions labelOptions;
    labelOptions.secondaryText = secondaryText;
    m_label = new CLabel(label, std::move(labelOptions), this);
    m_input = new CTextInput(std::move(input), this);
    Column{m_label, m_input}.spacing(12).attachTo(this);
    // Focus given to this widget lands in the input.
    setFocusProxy(m_input);
}

} // namespace tovrik_ui

#include "tovrik_ui/components/inputs/c_labeled_text_input.h"

#include "tovrik_ui/components/inputs/c_label.h"

#include <QVBoxLayout>

namespace tovrik_ui {

CLabeledTextInput::CLabeledTextInput(const UiText &label, CTextInputOptions input, const UiText &secondaryText,
                                     QWidget *parent)
    : QWidget(parent)
{
    input.size = CTextInputSize::medium;
    input.obscureText = false;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    CLabelOptions labelOptions;
    labelOptions.secondaryText = secondaryText;
    m_label = new CLabel(label, std::move(labelOptions), this);
    m_input = new CTextInput(std::move(input), this);
    column->addWidget(m_label);
    column->addWidget(m_input);
    setFocusProxy(m_input);
}

} // namespace tovrik_ui

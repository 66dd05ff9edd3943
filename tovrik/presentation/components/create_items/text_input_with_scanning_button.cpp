#include "tovrik/presentation/components/create_items/text_input_with_scanning_button.h"

namespace tovrik {

using namespace tovrik_ui;

TextInputWithScanningButton::TextInputWithScanningButton(Options options, QWidget *parent)
    : CTextInput({.hint = std::move(options.hint),
                  .controller = options.controller,
                  .onChanged = std::move(options.onChanged),
                  .keyboardType = CKeyboardType::text,
                  .size = CTextInputSize::medium},
                 parent),
      m_accent(options.accentColor), m_onScan(std::move(options.onScan))
{
}

} // namespace tovrik

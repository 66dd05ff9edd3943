/*
 * Builds its span from the scheme it is handed, and takes the row's full width at a fixed height.
 */
#include "tovrik_ui/components/guidance/c_text_divider.h"

namespace tovrik_ui {

CTextDivider::CTextDivider(const UiText &text, QWidget *parent)
    : TextSpanView([text](const CustomColorScheme &s) { return TextSpan{text, s.textStyles.bold16Disabled(), {}}; }, false, parent)
{
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace tovrik_ui

/*
 * Stacks a label line over a multi-toggle button in a column. The toggle is created in the
 * initializer list, before the column that receives it, and gets the callback directly, so this
 * widget handles no taps itself.
 */
#include "tovrik_ui/components/buttons/c_label_with_multi_toggle_button.h"

#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik_ui {

CLabelWithMultiToggleButton::CLabelWithMultiToggleButton(const UiText &label, const QList<UiText> &options,
                                                         int selectedIndex, std::function<void(int)> onChanged,
                                                         QWidget *parent)
    : QWidget(parent), m_toggle(new CMultiToggleButton(options, selectedIndex, std::move(onChanged)))
{
    Column{TextSpanView::plain(label, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }), m_toggle}.spacing(12).attachTo(this);
}

} // namespace tovrik_ui

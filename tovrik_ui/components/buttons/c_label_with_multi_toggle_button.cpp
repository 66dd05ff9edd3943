#include "tovrik_ui/components/buttons/c_label_with_multi_toggle_button.h"

#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik_ui {

CLabelWithMultiToggleButton::CLabelWithMultiToggleButton(const UiText &label, const QList<UiText> &options,
                                                         int selectedIndex, std::function<void(int)> onChanged,
                                                         QWidget *parent)
    : QWidget(parent), m_toggle(new CMultiToggleButton(options, selectedIndex, std::move(onChanged)))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(TextSpanView::plain(label, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }));
    layout->addWidget(m_toggle);
}

} // namespace tovrik_ui

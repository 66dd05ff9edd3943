/*
 * Builds a label and a dropdown as children of one widget and stacks them in a column; taps and
 * the label's action go straight to the caller's callbacks.
 */
#include "tovrik_ui/components/inputs/c_labeled_dropdown.h"

#include "tovrik_ui/components/inputs/c_dropdown.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

CLabeledDropdown::CLabeledDropdown(const UiText &label, QList<QWidget *> values, std::function<void()> onTap,
                                   const UiText &placeholder, const UiText &secondaryText, const UiText &actionLabel,
                                   std::function<void()> onAction, QWidget *parent)
    : QWidget(parent)
{
    // Options not set here keep their defaults. With an empty `actionLabel` no button shows, so
    // `onAction` has nothing to run it.
    CLabelOptions labelOptions;
    labelOptions.secondaryText = secondaryText;
    labelOptions.actionLabel = actionLabel;
    labelOptions.onAction = std::move(onAction);
    m_label = new CLabel(label, std::move(labelOptions), this);
    m_dropdown = new CDropdown(std::move(values), std::move(onTap), CSurfaceType::input, placeholder, this);
    Column{m_label, m_dropdown}.spacing(12).attachTo(this);
}

} // namespace tovrik_ui

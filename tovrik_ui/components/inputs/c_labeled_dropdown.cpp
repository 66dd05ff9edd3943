#include "tovrik_ui/components/inputs/c_labeled_dropdown.h"

#include "tovrik_ui/components/inputs/c_dropdown.h"
#include "tovrik_ui/components/inputs/c_label.h"

#include <QVBoxLayout>

namespace tovrik_ui {

CLabeledDropdown::CLabeledDropdown(const UiText &label, QList<QWidget *> values, std::function<void()> onTap,
                                   const UiText &placeholder, const UiText &secondaryText, const UiText &actionLabel,
                                   std::function<void()> onAction, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    CLabelOptions labelOptions;
    labelOptions.secondaryText = secondaryText;
    labelOptions.actionLabel = actionLabel;
    labelOptions.onAction = std::move(onAction);
    m_label = new CLabel(label, std::move(labelOptions), this);
    m_dropdown = new CDropdown(std::move(values), std::move(onTap), CSurfaceType::input, placeholder, this);
    column->addWidget(m_label);
    column->addWidget(m_dropdown);
}

} // namespace tovrik_ui

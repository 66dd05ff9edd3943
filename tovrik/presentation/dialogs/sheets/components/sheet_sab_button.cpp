/*
 * Settles the enabled flag once, at construction, and uses that value for both the button's type
 * and the argument of its tap, so the two agree.
 */
#include "tovrik/presentation/dialogs/sheets/components/sheet_sab_button.h"

#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

SheetSabButton::SheetSabButton(const SheetButtonLabel &label, std::function<void(bool)> onTap, TypeOf type,
                               std::optional<bool> enabled, const QMargins &padding, QWidget *parent)
    : QWidget(parent), m_enabled(enabled.value_or(true))
{
    using tovrik_ui::CButton;
    m_button = new CButton(type(m_enabled), tovrik_ui::CButtonSize::large, label.text);
    // A label made from a span has an empty text, so the span supplies what is shown.
    if (label.span)
        m_button->setLabelSpan(label.span);
    m_button->setFullWidth(true);
    if (onTap)
        m_button->setOnPressed([onTap = std::move(onTap), enabled = m_enabled] { onTap(enabled); });
    tovrik_ui::Row{m_button}.margins(padding).attachTo(this);
}

} // namespace tovrik

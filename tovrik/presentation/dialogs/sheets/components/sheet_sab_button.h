#pragma once

#include "tovrik_ui/components/buttons/c_button.h"

#include <QMargins>
#include <QWidget>

#include <concepts>
#include <functional>
#include <optional>

namespace tovrik {

// The label of an action-bar button: a plain text (from the table or fixed) or a styled text.
struct SheetButtonLabel {
    SheetButtonLabel(tovrik_ui::UiText text) : text(std::move(text)) {} // NOLINT(google-explicit-constructor)
    SheetButtonLabel(QString text) : text(std::move(text)) {}           // NOLINT(google-explicit-constructor)
    template <typename F>
        requires std::is_invocable_r_v<tovrik_ui::TextSpan, F, const tovrik_ui::CustomColorScheme &>
    SheetButtonLabel(F span) : span(std::move(span)) // NOLINT(google-explicit-constructor)
    {
    }

    tovrik_ui::UiText text{};
    tovrik_ui::TextSpanBuilder span{};
};

// The button of a sheet's action bar: a large full-width CButton inside `padding`, whose type is
// `type` applied to the enabled flag, and whose tap calls `onTap` with that flag (none counts as
// enabled). A button shown as disabled (primaryDisabled) still reports its taps, with false.
class SheetSabButton : public QWidget {
    Q_OBJECT
public:
    // Around a button alone in a sheet's action bar.
    static constexpr QMargins defaultPadding{16, 12, 16, 16};

    using TypeOf = std::function<tovrik_ui::CButtonType(bool enabled)>;

    SheetSabButton(const SheetButtonLabel &label, std::function<void(bool enabled)> onTap, TypeOf type,
                   std::optional<bool> enabled = std::nullopt, const QMargins &padding = defaultPadding, QWidget *parent = nullptr);

    tovrik_ui::CButton *button() const { return m_button; }
    bool isEnabledFlag() const { return m_enabled; }

private:
    bool m_enabled;
    tovrik_ui::CButton *m_button;
};

} // namespace tovrik

#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include "foundation/date_time.h"

#include <functional>
#include <optional>

class QWidget;

namespace foundation {
class ProviderContainer;
}
namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// The value pickers the range sheets push onto their open sheet (from `view`, a view inside it).
// Each can go back, carries the sheet's close callback and hands what was picked to `onPicked`;
// the range sheet then returns to its own page.

// The date picker, without its "Unselect" entry; it starts at `initial` (today when absent).
void pushDatePicker(QWidget *view, foundation::ProviderContainer &container, const tovrik_ui::CustomColorScheme &scheme,
                    std::function<void()> onClose, const tovrik_ui::UiText &title, const std::optional<foundation::DateTime> &initial,
                    std::function<void(std::optional<foundation::DateTime>)> onPicked);

// The count picker from 0 up, starting at `initial`.
void pushCountPicker(QWidget *view, foundation::ProviderContainer &container, const tovrik_ui::CustomColorScheme &scheme,
                     std::function<void()> onClose, const tovrik_ui::UiText &title, int initial, std::function<void(int)> onPicked);

} // namespace tovrik

#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_context_mixin.h"
#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace foundation {
class ProviderContainer;
}
namespace tovrik_ui {
class ViewRef;
}

namespace tovrik {

// What a generic option page shows and does, for options of type T (compared with ==). Texts are
// table texts or fixed ones; the selected option is read from the caller's state (watched, so the
// page follows it) and a tap only changes that state: confirming hands it over.
template <typename T>
struct OptionSelectionConfig : SheetContextMixin {
    tovrik_ui::UiText title{};
    QList<T> options{};
    std::function<tovrik_ui::UiText(const T &)> optionTitle{};
    // A plain subtitle (optional).
    std::function<tovrik_ui::UiText(const T &)> optionSubtitle{};
    std::function<tovrik_ui::IconData(const T &)> optionIcon{};
    // Extra header controls before the close button (optional).
    std::function<QList<QWidget *>(tovrik_ui::ViewRef &ref)> headerSuffixBuilder{};
    // A styled subtitle (optional); when it yields one the plain subtitle is not shown.
    std::function<std::optional<tovrik_ui::TextSpanBuilder>(const T &)> optionRichSubtitle{};
    // The selected option, watched through `ref`.
    std::function<T(tovrik_ui::ViewRef &ref)> selectedValue{};
    std::function<void(foundation::ProviderContainer &container, const T &option)> onOptionTapped{};
    // `context` is the view of the confirm button.
    std::function<void(const T &selected, QWidget *context, foundation::ProviderContainer &container)> onConfirm{};
};

} // namespace tovrik

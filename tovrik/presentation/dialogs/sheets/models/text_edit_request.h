#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tovrik {

// What the text page asks for, whoever opens it (its own sheet, the item views, quick add):
// the title, the field's label and hint, the text it starts with, the confirm button's text, one
// line or several, and the context line (`subtitlePrefix` before the name of the item it acts on;
// shown only with both).
struct TextEditRequest {
    tovrik_ui::UiText title{};
    tovrik_ui::UiText label{};
    tovrik_ui::UiText hint{};
    std::optional<QString> initialValue{};
    tovrik_ui::UiText confirmButtonText{};
    bool isMultiline = false;
    std::optional<QString> contextItemName{};
    tovrik_ui::UiText subtitlePrefix{};
    // Extra header controls before the close button, made for each build of the header.
    std::function<QList<QWidget *>()> headerSufixWidgets{};
};

} // namespace tovrik

#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QList>

#include <functional>

class QWidget;

namespace tovrik_ui {

// One row of a form: its label line (a `CLabel`) above its field. A row without a label is its
// field alone (a section, a note, a row of buttons).
struct FormRow {
    UiText label;
    // Shown after the label in parentheses, e.g. the text for "optional".
    UiText secondaryText;
    QWidget *field = nullptr;
    // A text button at the end of the label line, shown when its label is given.
    UiText actionLabel{};
    std::function<void()> onAction{};
};

// A form declared as its rows, top to bottom, `spacing` apart (32, as on the sheet pages): each
// row's label line (bold 16, the secondary text after it in regular 16, tertiary) 12 above its
// field, all stretched to the form's width. The form takes the fields.
//
//   formRows({{localised(&Translations::name), {}, nameInput},
//             {localised(&Translations::count), localised(&Translations::optional), countStepper},
//             {{}, {}, saveButton}});
QWidget *formRows(const QList<FormRow> &rows, int spacing = 32, QWidget *parent = nullptr);

} // namespace tovrik_ui

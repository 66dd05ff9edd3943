#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QList>

#include <functional>

class QWidget;

namespace tovrik {

// Small pieces the print sheet's sections share.
namespace PrintingSectionParts {

// A heading of the print sheet: bold 16 in the primary text colour.
QWidget *heading(const tovrik_ui::UiText &text);
// `content` centred in a box `height` high.
QWidget *centredBox(QWidget *content, int height);
// A spinner centred in a box `height` high (loading, or a failed query).
QWidget *spinnerBox(int height);
// "No items to preview" centred in a box `height` high, in the tertiary text colour.
QWidget *noItemsBox(int height);
// One row of a switch list: its title, an optional line under it, the flag shown and what a tap
// on the switch does with the new value.
struct SwitchRow {
    tovrik_ui::UiText title;
    tovrik_ui::UiText subtitle{};
    bool value = false;
    std::function<void(bool)> onChanged;
    QString name{};
};
// The rows on an elevated surface, divided by lines.
QWidget *switchList(const QList<SwitchRow> &rows);

} // namespace PrintingSectionParts

} // namespace tovrik

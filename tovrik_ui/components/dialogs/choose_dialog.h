#pragma once

#include "tovrik_ui/components/core/c_surface_type.h"
#include "tovrik_ui/texts/ui_text.h"

#include <QFuture>
#include <QList>

#include <optional>

class QWidget;

namespace tovrik_ui {

// A choice among a few options: a CDialog with the optional message and one selectable row per
// option (the current one selected), and a cancel button.
struct ChooseDialog {
    UiText title;
    std::optional<UiText> message;
    QList<UiText> options;
    std::optional<int> selected;
    UiText cancelLabel;
    CSurfaceType surfaceType = CSurfaceType::card;
};

// Shows the dialog over `context`'s window. Tapping an option closes it with that option's index;
// cancel, the close button and the barrier close it without one. The result completes after the
// dialog has closed.
QFuture<std::optional<int>> showChooseDialog(QWidget *context, const ChooseDialog &dialog);

} // namespace tovrik_ui

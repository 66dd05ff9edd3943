#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik_ui/texts/ui_text.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace tovrik {

struct FilterRowContext;

// The pickers the rows of the items filter sheet push onto its sheet (from `view`, inside it).
// Their close buttons close the whole sheet; their confirm hands the chosen ids on.

// The labels of one type, several at once, starting with `initialIds`.
void pushLabelsFilterPicker(QWidget *view, const FilterRowContext &row, LabelType type, const QStringList &initialIds,
                            const tovrik_ui::UiText &title, std::function<void(const QStringList &)> onConfirm);

// The users of the change history, starting with `initialIds`.
void pushUsersFilterPicker(QWidget *view, const FilterRowContext &row, const QStringList &initialIds,
                           std::function<void(const QStringList &)> onConfirm);

} // namespace tovrik

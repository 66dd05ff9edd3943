#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/presentation/extensions/selection_sheet_item.h"

#include <QLocale>
#include <QString>

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

class Translations;

namespace ItemWithLabelsExtensions {

// The one-line summary of an item: "Location: name; Type: name; Tags: a, b; Code: code;
// Count: n; Expiration date: date", each part only when it has a value (the count only for
// shared items); empty when none has.
QString subtitle(const ItemWithLabels &item, const Translations &t, const QLocale &locale);

// The item's row in a selection sheet: its name and summary on a grey box icon.
SelectionSheetItem toSelectionSheetItem(const ItemWithLabels &item, const tovrik_ui::CustomColorScheme &scheme,
                                        const Translations &t, const QLocale &locale);

} // namespace ItemWithLabelsExtensions

namespace SelectionSheetItemExtensions {

// The row of a label type that means "no parent" (empty id).
SelectionSheetItem emptySuperiorLabel(const Translations &t, LabelType type, const tovrik_ui::CustomColorScheme &scheme);

} // namespace SelectionSheetItemExtensions

} // namespace tovrik

#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/states/printing_format_state.h"
#include "tovrik/presentation/printing/pdf/item_label_body.h"

#include <QList>

namespace tovrik {

// One label copy to lay out.
struct LabelData {
    QString itemCode;
    QString name;
    std::optional<QString> description;
    std::optional<foundation::DateTime> expirationDate;

    static LabelData fromItem(const ItemWithLabels &item);
    // What the label body shows under the print settings' field switches; the expiration date in
    // the locale's "yMd" form.
    ItemLabelContent contentFor(const PrintingFormatState &state, const QString &localeTag) const;

    friend bool operator==(const LabelData &, const LabelData &) = default;
};

// Every item's labels in item order, as many copies as its print-list entry asks for (1 without
// one; 0 gives none).
QList<LabelData> expandItemsToLabels(const PrintingFormatState &state, const QList<ItemWithLabels> &items);

// The locale tag label dates are formatted in: the application's default locale.
QString labelDateLocaleTag();

} // namespace tovrik

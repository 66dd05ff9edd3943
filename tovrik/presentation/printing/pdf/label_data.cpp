/*
 * Turns stored items into label copies and label copies into the texts to draw. The date stays
 * unformatted in LabelData until contentFor applies the switches and the locale.
 */
#include "tovrik/presentation/printing/pdf/label_data.h"

#include "tovrik/application/use_cases/printing/items_to_print.h"
#include "tovrik/i18n/date_skeleton_format.h"

#include <QLocale>

namespace tovrik {

LabelData LabelData::fromItem(const ItemWithLabels &item)
{
    return LabelData{.itemCode = item.item.itemId,
                     .name = item.item.name,
                     .description = item.item.description,
                     .expirationDate = item.item.expirationDate};
}

ItemLabelContent LabelData::contentFor(const PrintingFormatState &state, const QString &localeTag) const
{
    std::optional<QString> expiration;
    if (state.showExpiration && expirationDate)
        expiration = formatDateSkeleton(*expirationDate, QStringLiteral("yMd"), localeTag);
    // A name that is switched on is passed even when empty, while the description can be missing
    // in the item itself.
    return ItemLabelContent{.itemCode = itemCode,
                            .name = state.showName ? std::optional<QString>(name) : std::nullopt,
                            .description = state.showDescription ? description : std::nullopt,
                            .expiration = expiration,
                            .showCode = state.showItemId};
}

QList<LabelData> expandItemsToLabels(const PrintingFormatState &state, const QList<ItemWithLabels> &items)
{
    QList<LabelData> labels;
    for (const ItemWithLabels &item : items) {
        // Copies are looked up by the item's id, not by the itemId printed as its code. Counts of
        // 2, 0 and 1 for A, B and C give A, A, C.
        const int copies = printCopiesOf(state, item.item.id);
        const LabelData label = LabelData::fromItem(item);
        for (int i = 0; i < copies; ++i)
            labels.append(label);
    }
    return labels;
}

QString labelDateLocaleTag() { return QLocale().bcp47Name(); }

} // namespace tovrik

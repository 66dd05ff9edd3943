/*
 * Flattens an item and its labels into the plain values of one printed table row, leaving optional
 * values unset when the item has none.
 */
#include "tovrik/presentation/printing/pdf/table_row_data.h"

#include <QStringList>

namespace tovrik {

namespace {

// The remainder shortens a year to its last two digits, and the padding fills up small values:
// 2025 gives "25", 7 gives "07".
QString twoDigits(int value) { return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0')); }

} // namespace

TableRowData TableRowData::fromItem(const ItemWithLabels &item)
{
    std::optional<QString> tags;
    if (!item.tags.isEmpty()) {
        QStringList names;
        for (const Label &tag : item.tags)
            names.append(tag.name);
        tags = names.join(QStringLiteral(", "));
    }
    std::optional<QString> expiration;
    if (item.item.expirationDate) {
        // Converted to local time before it is split, so the day printed is the local one; 7 March
        // 2025 becomes "07.03.25".
        const foundation::DateTimeParts date = item.item.expirationDate->toLocal().parts();
        expiration = twoDigits(date.day) + u'.' + twoDigits(date.month) + u'.' + twoDigits(date.year);
    }
    return TableRowData{
        .itemCode = item.item.itemId,
        .name = item.item.name,
        .description = item.item.description,
        .location = item.location ? std::optional<QString>(item.location->name) : std::nullopt,
        .type = item.type ? std::optional<QString>(item.type->name) : std::nullopt,
        .tags = tags,
        .count = item.item.count,
        .expiration = expiration,
    };
}

} // namespace tovrik

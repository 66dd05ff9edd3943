#pragma once

#include "tovrik/domain/entities/item.h"

#include "replivo/database/row.h"

#include <QStringList>
#include <QVariantList>

namespace tovrik {

// The columns of an items row in the order itemToValues writes them.
const QStringList &itemColumns();

// Every column of the item, absent optionals as NULL, the instances type by name.
QVariantList itemToValues(const Item &item);

// A row of `items` (columns by name, optionally "<prefix>.<column>") as an Item; an instances
// type text other than "independent" or "shared" reads as independent.
Item itemToDomain(const replivo::Row &row);
// The rows of one result as items, in order.
QList<Item> itemsToDomain(const replivo::ResultSet &rows);

} // namespace tovrik

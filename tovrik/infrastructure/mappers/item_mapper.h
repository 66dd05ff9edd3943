#pragma once

#include "tovrik/domain/entities/item.h"

#include "tovrik/infrastructure/database/tables/items_table.h"

#include "replivo/database/row.h"

namespace tovrik {

// Every column present, an absent optional as NULL, the instances type by name.
ItemsCompanion itemToCompanion(const Item &item);

// An instances type text other than "independent" or "shared" reads as independent.
Item itemToDomain(const ItemRow &row);

// The rows of one result (the columns of `items`, by name) as items, in order.
QList<Item> itemsToDomain(const replivo::ResultSet &rows);

} // namespace tovrik

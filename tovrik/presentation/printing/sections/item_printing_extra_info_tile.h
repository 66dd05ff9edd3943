#pragma once

#include "tovrik/presentation/components/item/item_extra_info_tile.h"

#include "foundation/date_time.h"

#include <optional>

namespace tovrik {

// "Last Printed: " with the date as in the date rows, then, when known, " (" the number of labels
// printed "×", ", " and the name of who printed them ")". The name comes from the user's watch
// stream; until it arrives only the count shows.
class ItemPrintingExtraInfoTile : public ItemExtraInfoTile {
    Q_OBJECT
public:
    ItemPrintingExtraInfoTile(const foundation::DateTime &printedAt, std::optional<qint64> count, std::optional<QString> userId,
                              QWidget *parent = nullptr);

    // The part in parentheses: empty when neither the count nor the name is known.
    static QString printingDetails(std::optional<qint64> count, const std::optional<QString> &userName);
};

} // namespace tovrik

#pragma once

#include "tovrik/presentation/components/item/item_extra_info_tile.h"

#include "foundation/date_time.h"
#include "tovrik_ui/texts/ui_text.h"

namespace tovrik {

// "<label>: " in bold, the date with its weekday and, smaller, how long ago it was.
class ItemDateTimeExtraInfoTile : public ItemExtraInfoTile {
    Q_OBJECT
public:
    ItemDateTimeExtraInfoTile(const foundation::DateTime &dateTime, const tovrik_ui::UiText &label, QWidget *parent = nullptr);
};

// The date of `dateTime` and " (" its relative time ")" as styled text runs, for the info rows.
tovrik_ui::UiText itemDateText(const foundation::DateTime &dateTime);
tovrik_ui::UiText itemRelativeTimeText(const foundation::DateTime &dateTime);

} // namespace tovrik

#pragma once

#include "tovrik/domain/filters/items_filter.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace tovrik {

class ActiveFilterChips;

// The removable chips of every active condition of a filter: the given one (the items selection
// sheet's) or the items screen's. A removed chip's filter goes to `onFilterChanged`, or without
// it becomes the items screen's filter. Nothing shows while the labels or, with sync on, the
// members load; failed members show user ids by their first eight characters.
class ActiveFiltersRow : public QWidget {
    Q_OBJECT
public:
    explicit ActiveFiltersRow(std::optional<ItemsFilter> filter = std::nullopt,
                              std::function<void(const ItemsFilter &)> onFilterChanged = {}, QWidget *parent = nullptr);

    ActiveFilterChips *chips() const { return m_chips; }
    // Space kept below the chips while any show (none when the row is empty).
    void setGapBelow(int below);

private:
    ActiveFilterChips *m_chips;
};

} // namespace tovrik

#pragma once

#include "tovrik/presentation/components/filters/items_filter_display_extension.h"

#include <QWidget>
#include <optional>

namespace tovrik {

// The laid-out chips of the active-filter row: one removable chip per condition, 8 apart, wrapping
// onto further lines 8 below (the chips wrap on desktop systems, which all our builds are). Each
// chip plays its staggered fade-and-scale entry only when the filter changed since the last
// chips were shown; a removed chip plays its leaving animation and then hands the filter without
// its condition to `onFilterChanged`. Without chips the row takes no space.
class ActiveFilterChips : public QWidget {
    Q_OBJECT
public:
    static constexpr int chipEntryMs = 1200;

    explicit ActiveFilterChips(std::function<void(const ItemsFilter &)> onFilterChanged, QWidget *parent = nullptr);

    void setChips(const ItemsFilter &filter, const QList<ActiveFilterItem> &chips);
    // The ids of the chips shown, in order.
    QStringList chipIds() const;

private:
    std::function<void(const ItemsFilter &)> m_onFilterChanged;
    std::optional<size_t> m_lastFilterHash;
};

} // namespace tovrik

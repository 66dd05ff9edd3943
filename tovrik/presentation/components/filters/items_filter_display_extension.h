#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QHash>
#include <functional>

namespace tovrik {

class Translations;

// One chip of the active-filter row: its identity (one fixed key per kind of condition), its
// text and icon, and the filter without its condition.
struct ActiveFilterItem {
    QString id;
    QString label;
    tovrik_ui::IconData icon;
    std::function<ItemsFilter(const ItemsFilter &)> onRemove;
};

namespace ItemsFilterDisplayExtension {

// The chips of every active condition of `filter`, in a fixed order. `labels` are all labels of
// the register, `names` the display names of the members by user id.
QList<ActiveFilterItem> toActiveFilterItems(const ItemsFilter &filter, const QList<Label> &labels, const QString &languageCode,
                                            const Translations &t, const QHash<QString, QString> &names);

// "From: date", "To: date" or both dates joined by " - " (dates by `skeleton`: "MMMd" in the
// chips, "yMMMd" in the filter sheet's rows); empty without bounds.
QString formatDateRange(const std::optional<foundation::DateTime> &after, const std::optional<foundation::DateTime> &before,
                        const QString &languageCode, const Translations &t, const QString &skeleton = QStringLiteral("MMMd"));
// "4", "2-7", "≥2", "≤9"; empty without bounds.
QString formatCountRange(std::optional<int> minCount, std::optional<int> maxCount);

} // namespace ItemsFilterDisplayExtension

} // namespace tovrik

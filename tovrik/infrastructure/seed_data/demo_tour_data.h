#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/filters/items_filter.h"

#include <QList>
#include <QString>

#include <optional>

namespace tovrik {

// The fixed in-memory register the feature tour shows: six labels and five items of a made-up
// organisation. Never written to the database. Its times derive from one moment taken on first
// use and kept for the life of the process, so repeated calls give equal data.
class DemoTourData {
public:
    DemoTourData() = delete;

    static inline const QString organizationId = QStringLiteral("demo-tour-organization-id");

    // The six demo labels, all roots, in their fixed order.
    static QList<Label> getLabels();
    // The five demo items with their location, type and tag labels.
    static QList<ItemWithLabels> getItemsWithLabels();

private:
    static const foundation::DateTime &_now();
};

// The demo items that `filter` selects, in the demo order. Only the search text (lower-cased,
// matched against the name, description, location name and type name) and the location, type
// and tag ids (exact, no descendants) count; every other field of the filter is ignored.
QList<ItemWithLabels> _filterDemoItems(const QList<ItemWithLabels> &items, const std::optional<ItemsFilter> &filter);

} // namespace tovrik

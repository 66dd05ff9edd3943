#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/filters/items_filter.h"

#include <QStringList>

namespace tovrik {

// The default items filter (everything else reset) narrowed to the labels `ids` of `type`: as
// locations, types or tags.
ItemsFilter itemsFilterForLabels(LabelType type, const QStringList &ids);

} // namespace tovrik

/*
 * Puts the label ids into the one list of a new items filter that matches their kind, leaving the
 * rest at its defaults.
 */
#include "tovrik/presentation/dialogs/sheets/utils/label_items_filter.h"

namespace tovrik {

ItemsFilter itemsFilterForLabels(LabelType type, const QStringList &ids)
{
    ItemsFilter filter;
    switch (type) {
    case LabelType::location:
        filter.locationIds = ids;
        break;
    case LabelType::type:
        filter.typeIds = ids;
        break;
    case LabelType::tag:
        filter.tagIds = ids;
        break;
    }
    return filter;
}

} // namespace tovrik

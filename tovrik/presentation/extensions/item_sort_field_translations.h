#pragma once

#include "tovrik/domain/filters/filter_presets.h"

#include <QString>

namespace tovrik {

class Translations;

namespace ItemSortFieldTranslations {
// The title of a sort field ("Name", "Expiration date", …).
QString trName(ItemSortField field, const Translations &t);
} // namespace ItemSortFieldTranslations

} // namespace tovrik

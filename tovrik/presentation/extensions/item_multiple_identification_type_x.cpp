#include "tovrik/presentation/extensions/item_multiple_identification_type_x.h"

#include "tovrik/i18n/translations.h"

namespace tovrik {

QString ItemMultipleIdentificationTypeX::title(ItemInstancesType type, const Translations &t)
{
    return type == ItemInstancesType::shared ? t.identificationShared() : t.identificationUnique();
}

} // namespace tovrik

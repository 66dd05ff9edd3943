/*
 * Maps each sort field to its translated title.
 */
#include "tovrik/presentation/extensions/item_sort_field_translations.h"

#include "tovrik/i18n/translations.h"

namespace tovrik {

QString ItemSortFieldTranslations::trName(ItemSortField field, const Translations &t)
{
    switch (field) {
    case ItemSortField::name: return t.name();
    case ItemSortField::expirationDate: return t.expirationDate();
    case ItemSortField::createdAt: return t.createdAt();
    case ItemSortField::updatedAt: return t.updatedAt();
    case ItemSortField::lastCheckinDate: return t.lastCheckinDate();
    case ItemSortField::count: return t.count();
    }
    // Reached only by a value that matches none of the cases, such as a number cast to the enum;
    // it then gets the title of the name field.
    return t.name();
}

} // namespace tovrik

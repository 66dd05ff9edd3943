/*
 * Shortens the names in a sheet's context, a single one to the longer limit and listed ones to the
 * shorter, and passes a missing value on as nullopt.
 */
#include "tovrik/presentation/dialogs/sheets/sheet_context_mixin.h"

#include "tovrik/domain/text/string_extension.h"

namespace tovrik {

std::optional<QString> SheetContextMixin::truncatedItemName() const
{
    if (!contextItemName)
        return std::nullopt;
    return StringExtension::clipToMaxNCharacters(*contextItemName, maxItemNameLength);
}

std::optional<QStringList> SheetContextMixin::truncatedItemNames() const
{
    if (!contextItemNames)
        return std::nullopt;
    // A list that is present but empty stays an empty list, not nullopt.
    QStringList names;
    names.reserve(contextItemNames->size());
    for (const QString &name : *contextItemNames)
        names.append(StringExtension::clipToMaxNCharacters(name, maxListedItemNameLength));
    return names;
}

} // namespace tovrik

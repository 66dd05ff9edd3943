/*
 * Builds changed copies of import rows and writes an item row as text. Each copyWith returns a new
 * row and leaves its source untouched, taking a field from the changes where one is given and from
 * the current row otherwise.
 */
#include "tovrik/domain/import/import_rows.h"

namespace tovrik {

ImportItemRow ImportItemRow::copyWith(const Changes &c) const
{
    // Given wraps the optional, so setting code to no value differs from leaving it out. Nothing
    // is derived here: new errors do not alter the status, so pass both together.
    return ImportItemRow{
        .rowNumber = c.rowNumber.orKeep(rowNumber),
        .name = c.name.orKeep(name),
        .code = c.code.orKeep(code),
        .locationName = c.locationName.orKeep(locationName),
        .typeName = c.typeName.orKeep(typeName),
        .tagNames = c.tagNames.orKeep(tagNames),
        .quantity = c.quantity.orKeep(quantity),
        .description = c.description.orKeep(description),
        .resolvedLocation = c.resolvedLocation.orKeep(resolvedLocation),
        .resolvedType = c.resolvedType.orKeep(resolvedType),
        .resolvedTags = c.resolvedTags.orKeep(resolvedTags),
        .generatedCode = c.generatedCode.orKeep(generatedCode),
        .status = c.status.orKeep(status),
        .errors = c.errors.orKeep(errors),
    };
}

QString ImportItemRow::toString() const
{
    TextForm form(kRecordName);
    std::apply(
        [&form](const auto &...values) {
            // The comma fold runs left to right, so i pairs 0 with rowNumber, 1 with name and so
            // on. fieldNames and fields() must keep the same order and length.
            std::size_t i = 0;
            (form.field(fieldNames[i++], values), ...);
        },
        fields());
    return form.str();
}

ImportLabelRow ImportLabelRow::copyWith(const Changes &c) const
{
    return ImportLabelRow{
        .rowNumber = c.rowNumber.orKeep(rowNumber),
        .rawType = c.rawType.orKeep(rawType),
        .name = c.name.orKeep(name),
        .parentName = c.parentName.orKeep(parentName),
        .resolvedType = c.resolvedType.orKeep(resolvedType),
        .resolvedParent = c.resolvedParent.orKeep(resolvedParent),
        .status = c.status.orKeep(status),
        .errors = c.errors.orKeep(errors),
    };
}

} // namespace tovrik

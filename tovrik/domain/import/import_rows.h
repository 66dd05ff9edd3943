#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/import/import_enums.h"
#include "tovrik/domain/import/import_row_error.h"
#include "tovrik/domain/value/given.h"
#include "tovrik/domain/value/record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrik {

// One data row of an items file: what reading found, then what validation resolved.
struct ImportItemRow {
    int rowNumber = 0;                        // 1 for the first row after the header
    QString name{};                             // trimmed; empty when missing
    std::optional<QString> code{};              // the item code as written
    std::optional<QString> locationName{};
    std::optional<QString> typeName{};
    QStringList tagNames{};
    int quantity = 1;                         // at least 1
    std::optional<QString> description{};
    std::optional<Label> resolvedLocation{};
    std::optional<Label> resolvedType{};
    QList<Label> resolvedTags{};                // in cell order
    std::optional<QString> generatedCode{};     // made for a row without its own code
    ImportRowStatus status = ImportRowStatus::pending;
    QList<ImportRowError> errors{};

    struct Changes {
        Given<int> rowNumber{};
        Given<QString> name{};
        Given<std::optional<QString>> code{};
        Given<std::optional<QString>> locationName{};
        Given<std::optional<QString>> typeName{};
        Given<QStringList> tagNames{};
        Given<int> quantity{};
        Given<std::optional<QString>> description{};
        Given<std::optional<Label>> resolvedLocation{};
        Given<std::optional<Label>> resolvedType{};
        Given<QList<Label>> resolvedTags{};
        Given<std::optional<QString>> generatedCode{};
        Given<ImportRowStatus> status{};
        Given<QList<ImportRowError>> errors{};
    };
    ImportItemRow copyWith(const Changes &changes) const;

    // The record conventions written out: the field `typeName` takes the name the other records
    // give their type name.
    static constexpr const char *kRecordName = "ImportItemRow";
    static constexpr std::array<const char *, 14> fieldNames{
        "rowNumber", "name", "code", "locationName", "typeName", "tagNames", "quantity", "description",
        "resolvedLocation", "resolvedType", "resolvedTags", "generatedCode", "status", "errors"};
    auto fields() const
    {
        return std::tie(rowNumber, name, code, locationName, typeName, tagNames, quantity, description, resolvedLocation,
                        resolvedType, resolvedTags, generatedCode, status, errors);
    }
    friend bool operator==(const ImportItemRow &, const ImportItemRow &) = default;
    QString toString() const;
    friend std::size_t qHash(const ImportItemRow &row, std::size_t seed = 0)
    {
        return std::apply([&](const auto &...values) { return recordHash(kRecordName, seed, values...); }, row.fields());
    }
};

// One data row of a labels file.
struct ImportLabelRow {
    int rowNumber = 0;
    QString rawType{};                          // the type cell as written, trimmed
    QString name{};
    std::optional<QString> parentName{};
    std::optional<LabelType> resolvedType{};
    std::optional<Label> resolvedParent{};      // a stored label, or the preview label of an earlier row
    ImportRowStatus status = ImportRowStatus::pending;
    QList<ImportRowError> errors{};

    struct Changes {
        Given<int> rowNumber{};
        Given<QString> rawType{};
        Given<QString> name{};
        Given<std::optional<QString>> parentName{};
        Given<std::optional<LabelType>> resolvedType{};
        Given<std::optional<Label>> resolvedParent{};
        Given<ImportRowStatus> status{};
        Given<QList<ImportRowError>> errors{};
    };
    ImportLabelRow copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "ImportLabelRow";
    static constexpr std::array<const char *, 8> fieldNames{"rowNumber", "rawType",  "name",   "parentName",
                                                            "resolvedType", "resolvedParent", "status", "errors"};
    auto fields() const { return std::tie(rowNumber, rawType, name, parentName, resolvedType, resolvedParent, status, errors); }
    friend bool operator==(const ImportLabelRow &, const ImportLabelRow &) = default;
    TOVRIK_RECORD(ImportLabelRow)
};

} // namespace tovrik

#pragma once

#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/import/import_rows.h"

#include <optional>

namespace tovrik {

// Text form of a held failure in a record's text form.
inline QString textValue(const RepositoryErrorPtr &error) { return error ? error->toString() : QStringLiteral("null"); }

// One import in progress: the kind of rows, the wizard's step, the file read and its rows.
struct ImportState {
    ImportType importType = ImportType::labels;
    ImportStep currentStep = ImportStep::selectFile;
    std::optional<QString> fileName{};
    std::optional<int> fileSize{};              // length of the decoded text in UTF-16 code units
    std::optional<int> rowCount{};              // data rows read
    QList<ImportLabelRow> labelRows{};
    QList<ImportItemRow> itemRows{};
    RepositoryErrorPtr formatError{};           // the file-level failure of the last reading; null when none
    std::optional<QString> encoding{};          // the encoding the file was read in ("UTF-8", "Windows-1250"...)

    // A fresh import of `type` on the first step.
    static ImportState initial(ImportType type = ImportType::labels);

    // Rows of the current type with status valid / error.
    int validCount() const;
    int errorCount() const;
    // At selectFile: no format error and at least one row read; later: at least one valid row.
    bool canContinue() const;

    struct Changes {
        Given<ImportType> importType{};
        Given<ImportStep> currentStep{};
        Given<std::optional<QString>> fileName{};
        Given<std::optional<int>> fileSize{};
        Given<std::optional<int>> rowCount{};
        Given<QList<ImportLabelRow>> labelRows{};
        Given<QList<ImportItemRow>> itemRows{};
        Given<RepositoryErrorPtr> formatError{};
        Given<std::optional<QString>> encoding{};
    };
    ImportState copyWith(const Changes &changes) const;

    static constexpr const char *typeName = "ImportState";
    static constexpr std::array<const char *, 9> fieldNames{"importType", "currentStep", "fileName",    "fileSize", "rowCount",
                                                            "labelRows",  "itemRows",    "formatError", "encoding"};
    auto fields() const
    {
        return std::tie(importType, currentStep, fileName, fileSize, rowCount, labelRows, itemRows, formatError, encoding);
    }
    // The format error compares by identity: every failed reading makes a new one.
    friend bool operator==(const ImportState &, const ImportState &) = default;
    QString toString() const { return recordText(*this); }
};

} // namespace tovrik

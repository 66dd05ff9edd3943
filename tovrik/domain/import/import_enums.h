#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Enumerations of the CSV import.

// The kind of rows in an import file; a fresh wizard starts on labels.
enum class ImportType { labels, items };
template <>
struct EnumInfo<ImportType> {
    static constexpr const char *typeName = "ImportType";
    static constexpr std::array<const char *, 2> names{"labels", "items"};
};

// The wizard's steps, in order.
enum class ImportStep { selectFile, preview, confirm };
template <>
struct EnumInfo<ImportStep> {
    static constexpr const char *typeName = "ImportStep";
    static constexpr std::array<const char *, 3> names{"selectFile", "preview", "confirm"};
};

// pending: read, not yet validated.
enum class ImportRowStatus { pending, valid, error };
template <>
struct EnumInfo<ImportRowStatus> {
    static constexpr const char *typeName = "ImportRowStatus";
    static constexpr std::array<const char *, 3> names{"pending", "valid", "error"};
};

} // namespace tovrik

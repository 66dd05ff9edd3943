#pragma once

#include "tovrik/domain/value/enum_names.h"

namespace tovrik {

// Enumerations of the print settings; JSON by value name.

enum class LabelSize { small, medium, square };
template <>
struct EnumInfo<LabelSize> {
    static constexpr const char *typeName = "LabelSize";
    static constexpr std::array<const char *, 3> names{"small", "medium", "square"};
};

// A PDF document, or a Bluetooth label printer of the NIIMBOT family.
enum class PrinterType { pdf, niimbot };
template <>
struct EnumInfo<PrinterType> {
    static constexpr const char *typeName = "PrinterType";
    static constexpr std::array<const char *, 2> names{"pdf", "niimbot"};
};

// Print labels, or print an item table.
enum class PrintMode { labels, table };
template <>
struct EnumInfo<PrintMode> {
    static constexpr const char *typeName = "PrintMode";
    static constexpr std::array<const char *, 2> names{"labels", "table"};
};

// The PDF action the print sheet is running (none while idle).
enum class GeneratingAction { preview, save };
template <>
struct EnumInfo<GeneratingAction> {
    static constexpr const char *typeName = "GeneratingAction";
    static constexpr std::array<const char *, 2> names{"preview", "save"};
};

} // namespace tovrik

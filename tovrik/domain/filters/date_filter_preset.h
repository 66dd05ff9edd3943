#pragma once

#include "tovrik/domain/filters/filter_presets.h"
#include "tovrik/domain/value/record.h"

#include <variant>

namespace tovrik {

// The value in which a date-range sheet reports the chosen preset: one variant per date field of
// the items filter and one for the change history. Two values are equal only when they are of one
// variant and hold the same preset.

#define TOVRIK_DATE_PRESET_VARIANT(Name, Enum)                                                     \
    struct Name {                                                                                 \
        Enum preset = Enum::none;                                                                 \
        static constexpr const char *typeName = #Name;                                            \
        static constexpr std::array<const char *, 1> fieldNames{"preset"};                        \
        auto fields() const { return std::tie(preset); }                                          \
        friend bool operator==(const Name &, const Name &) = default;                             \
        TOVRIK_RECORD(Name)                                                                       \
    };

TOVRIK_DATE_PRESET_VARIANT(ExpirationPreset, ExpirationFilterPreset)
TOVRIK_DATE_PRESET_VARIANT(VerificationPreset, VerificationFilterPreset)
TOVRIK_DATE_PRESET_VARIANT(LastModifiedPreset, LastModifiedFilterPreset)
TOVRIK_DATE_PRESET_VARIANT(CreatedPreset, CreatedFilterPreset)
TOVRIK_DATE_PRESET_VARIANT(LastPrintedPreset, LastPrintedFilterPreset)
TOVRIK_DATE_PRESET_VARIANT(ChangelogDatePreset, ChangelogDateFilterPreset)

#undef TOVRIK_DATE_PRESET_VARIANT

using DateFilterPreset = std::variant<ExpirationPreset, VerificationPreset, LastModifiedPreset, CreatedPreset,
                                      LastPrintedPreset, ChangelogDatePreset>;

} // namespace tovrik

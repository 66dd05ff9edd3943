#pragma once

#include "tovrik/domain/drafts/creation_enums.h"
#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/filters/filter_presets.h"
#include "tovrik/domain/states/feature_enums.h"
#include "tovrik/domain/states/printing_enums.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_type_ids.h"
#include "tovrik/infrastructure/local_storage/app_theme_mode.h"
#include "tovrik/infrastructure/local_storage/box_reader.h"
#include "tovrik/infrastructure/local_storage/box_type_adapter.h"
#include "tovrik/infrastructure/local_storage/box_writer.h"

namespace tovrik {

// How an enumeration is stored: its type id, the byte of each member, and the member of each
// byte. Mostly a member's byte is its position in the declaration and every unlisted byte reads as
// the first member; LabelSize and VerificationFilterPreset have tables of their own.
template <typename E>
struct EnumBytes;

// An enumeration member stored as its one byte, without a count byte before it.
template <typename E>
class EnumAdapter final : public TypeAdapter<E> {
public:
    int typeId() const override { return EnumBytes<E>::typeId; }
    E read(BoxReader &reader) const override { return EnumBytes<E>::fromByte(reader.readByte()); }
    void write(BoxWriter &writer, const E &member) const override { writer.writeByte(EnumBytes<E>::toByte(member)); }
};

#define TOVRIK_POSITIONAL_ENUM_BYTES(Enum, id)                                                     \
    template <>                                                                                   \
    struct EnumBytes<Enum> {                                                                      \
        static constexpr int typeId = id;                                                         \
        static quint8 toByte(Enum member) { return static_cast<quint8>(enumIndex(member)); }      \
        static Enum fromByte(quint8 byte) { return enumFromIndex<Enum>(byte).value_or(static_cast<Enum>(0)); } \
    };

TOVRIK_POSITIONAL_ENUM_BYTES(ItemSortField, settings_type_ids::kItemSortField)
TOVRIK_POSITIONAL_ENUM_BYTES(ItemCreationType, settings_type_ids::kItemCreationType)
TOVRIK_POSITIONAL_ENUM_BYTES(ItemIdEnteringType, settings_type_ids::kItemIdEnteringType)
TOVRIK_POSITIONAL_ENUM_BYTES(ItemInstancesType, settings_type_ids::kItemInstancesType)
TOVRIK_POSITIONAL_ENUM_BYTES(VerificationSelectionMode, settings_type_ids::kVerificationSelectionMode)
TOVRIK_POSITIONAL_ENUM_BYTES(AppThemeMode, settings_type_ids::kAppThemeMode)
TOVRIK_POSITIONAL_ENUM_BYTES(InstancesTypeViewMode, settings_type_ids::kInstancesTypeViewMode)
TOVRIK_POSITIONAL_ENUM_BYTES(ExpirationFilterPreset, settings_type_ids::kExpirationFilterPreset)
TOVRIK_POSITIONAL_ENUM_BYTES(LastModifiedFilterPreset, settings_type_ids::kLastModifiedFilterPreset)
TOVRIK_POSITIONAL_ENUM_BYTES(CountFilterPreset, settings_type_ids::kCountFilterPreset)
TOVRIK_POSITIONAL_ENUM_BYTES(CreatedFilterPreset, settings_type_ids::kCreatedFilterPreset)
TOVRIK_POSITIONAL_ENUM_BYTES(LastPrintedFilterPreset, settings_type_ids::kLastPrintedFilterPreset)
TOVRIK_POSITIONAL_ENUM_BYTES(PrinterType, settings_type_ids::kPrinterType)
TOVRIK_POSITIONAL_ENUM_BYTES(PrintMode, settings_type_ids::kPrintMode)

#undef TOVRIK_POSITIONAL_ENUM_BYTES

// small 0, medium 1, square 2; the byte 3 also reads as medium and is never written.
template <>
struct EnumBytes<LabelSize> {
    static constexpr int typeId = settings_type_ids::kLabelSize;
    static quint8 toByte(LabelSize member) { return static_cast<quint8>(enumIndex(member)); }
    static LabelSize fromByte(quint8 byte)
    {
        return byte == 3 ? LabelSize::medium : enumFromIndex<LabelSize>(byte).value_or(LabelSize::small);
    }
};

// The stored bytes are not the declaration positions: verifiedToday, verifiedThisWeek and
// verifiedThisMonth were added after custom and took the bytes 9 to 11.
template <>
struct EnumBytes<VerificationFilterPreset> {
    static constexpr int typeId = settings_type_ids::kVerificationFilterPreset;
    static quint8 toByte(VerificationFilterPreset member);
    static VerificationFilterPreset fromByte(quint8 byte);
};

using ItemSortFieldAdapter = EnumAdapter<ItemSortField>;
using ItemCreationTypeAdapter = EnumAdapter<ItemCreationType>;
using ItemIdEnteringTypeAdapter = EnumAdapter<ItemIdEnteringType>;
using ItemInstancesTypeAdapter = EnumAdapter<ItemInstancesType>;
using VerificationSelectionModeAdapter = EnumAdapter<VerificationSelectionMode>;
using LabelSizeAdapter = EnumAdapter<LabelSize>;
using AppThemeModeAdapter = EnumAdapter<AppThemeMode>;
using InstancesTypeViewModeAdapter = EnumAdapter<InstancesTypeViewMode>;
using ExpirationFilterPresetAdapter = EnumAdapter<ExpirationFilterPreset>;
using VerificationFilterPresetAdapter = EnumAdapter<VerificationFilterPreset>;
using LastModifiedFilterPresetAdapter = EnumAdapter<LastModifiedFilterPreset>;
using CountFilterPresetAdapter = EnumAdapter<CountFilterPreset>;
using CreatedFilterPresetAdapter = EnumAdapter<CreatedFilterPreset>;
using LastPrintedFilterPresetAdapter = EnumAdapter<LastPrintedFilterPreset>;
using PrinterTypeAdapter = EnumAdapter<PrinterType>;
using PrintModeAdapter = EnumAdapter<PrintMode>;

} // namespace tovrik

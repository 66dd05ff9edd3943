/*
 * Saves a NiimbotDevice as a four-field record and restores it; LocalSettings nests one as its
 * optional lastConnectedNiimbotDevice.
 */
#include "tovrik/infrastructure/local_storage/adapters/niimbot_device_adapter.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/settings_box_values.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

namespace tovrik {

NiimbotDevice NiimbotDeviceAdapter::read(BoxReader &reader) const
{
    const auto f = BoxRecordFields::read(reader, "NiimbotDevice");
    // id and name are asked for without a fallback, while rssi passes 0 and isConnected passes
    // false. isConnected comes back as it was last written, not as a fresh check of the device.
    return NiimbotDevice{
        .id = f.requiredText(0),
        .name = f.requiredText(1),
        .rssi = f.int32(2, 0),
        .isConnected = f.flag(3, false),
    };
}

void NiimbotDeviceAdapter::write(BoxWriter &writer, const NiimbotDevice &v) const
{
    BoxRecordWriter()
        .field(0, BoxValue::text(v.id))
        .field(1, BoxValue::text(v.name))
        .field(2, BoxValue::integer(v.rssi))
        .field(3, BoxValue::flag(v.isConnected))
        .writeTo(writer);
}

} // namespace tovrik

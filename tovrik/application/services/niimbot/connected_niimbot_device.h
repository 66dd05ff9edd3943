#pragma once

#include "tovrik/domain/states/niimbot_device.h"

#include "foundation/providers/notifier_provider.h"

#include <QObject>

#include <optional>

namespace tovrik {

// The printer the print sheet prints on: set by a manual connection, emptied by a manual
// disconnection or when the repository's connection flag turns false. When the automatic
// reconnection reports `connected`, it takes the printer stored as the last connected one, so
// that printing is possible again without opening the discovery page.
class ConnectedNiimbotDevice : public foundation::Notifier<std::optional<NiimbotDevice>> {
public:
    std::optional<NiimbotDevice> build(foundation::Ref &ref) override;

    // Holds `device` and stores it as the last connected printer (not awaited).
    void setDevice(const NiimbotDevice &device);
    // Holds none and forgets the last connected printer (not awaited), which switches the
    // automatic reconnection off.
    void clearDevice();

private:
    void save(const std::optional<NiimbotDevice> &device);
    void takeStoredDevice();

    // The repository's connection flag as last heard.
    bool m_linkUp = false;
    QObject m_context;
};

// Kept for the whole run: the print sheet shows the connected printer every time it opens.
extern const foundation::NotifierProvider<ConnectedNiimbotDevice> connectedNiimbotDeviceProvider;

} // namespace tovrik

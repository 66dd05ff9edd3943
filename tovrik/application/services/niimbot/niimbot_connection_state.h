#pragma once

#include "tovrik/domain/value/enum_names.h"

#include "foundation/providers/notifier_provider.h"

#include <QObject>

namespace tovrik {

ORDOVA_ENUM(NiimbotConnectionStatus, disconnected, connecting, connected);

// Where the connection to the label printer stands. A manual connection moves it to
// `connecting` (setConnecting); the repository's flag turning true then makes it `connected`; the
// flag turning false while `connected` makes it `disconnected`; the automatic reconnection
// reporting `connected` makes it `connected` from any status. A failed manual attempt leaves
// `connecting` in place.
class NiimbotConnectionState : public foundation::Notifier<NiimbotConnectionStatus> {
public:
    NiimbotConnectionStatus build(foundation::Ref &ref) override;

    void setConnecting() { setState(NiimbotConnectionStatus::connecting); }

private:
    // Deliveries of the repository's streams come to the user-interface thread through this.
    QObject m_context;
};

// Kept for the whole run.
extern const foundation::NotifierProvider<NiimbotConnectionState> niimbotConnectionStateProvider;

} // namespace tovrik

#pragma once

#include "foundation/stream_controller.h"
#include "tovrik/infrastructure/platform/file_drops.h"
#include "tovrik/infrastructure/platform/platform_channel.h"

namespace tovrik {

// Files dropped on the window, as the plug-in reports them on the application's side of the
// channel "ordova/file_drop". One instance per messenger: it owns that side of the channel.
class ChannelFileDrops final : public FileDrops {
public:
    explicit ChannelFileDrops(engine::AppMessenger &messenger);
    ~ChannelFileDrops() override;

    foundation::Stream<FileDropEvent> events() override;

private:
    engine::AppMessenger &m_messenger;
    foundation::StreamController<FileDropEvent> m_events;
};

} // namespace tovrik

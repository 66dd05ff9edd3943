/*
 * Turns the platform's drag-and-drop calls into a stream of typed events. The method name selects
 * the kind, the arguments supply position and paths, and the call is answered once the event has
 * been added. The constructor installs the handler and the destructor removes it.
 */
#include "tovrik/infrastructure/platform/channel_file_drops.h"

#include <optional>

namespace tovrik {

namespace {

const QString kFileDropsChannel = QStringLiteral("ordova/file_drop");

std::optional<FileDropEvent::Kind> kindOf(const QString &method)
{
    if (method == u"entered")
        return FileDropEvent::Kind::entered;
    if (method == u"updated")
        return FileDropEvent::Kind::updated;
    if (method == u"exited")
        return FileDropEvent::Kind::exited;
    if (method == u"dropped")
        return FileDropEvent::Kind::dropped;
    return std::nullopt;
}

// Coordinates may arrive as integers or doubles: 12 becomes 12.0, and a value that is neither
// counts as 0.0.
double numberOf(const engine::Value &value)
{
    if (value.asDouble())
        return *value.asDouble();
    return value.asInt() ? static_cast<double>(*value.asInt()) : 0.0;
}

} // namespace

ChannelFileDrops::ChannelFileDrops(engine::AppMessenger &messenger) : m_messenger(messenger)
{
    m_messenger.setMethodCallHandler(kFileDropsChannel, [this](const engine::MethodCall &call, engine::ReplyCallback reply) {
        const std::optional<FileDropEvent::Kind> kind = kindOf(call.method);
        // Unknown methods are answered here, before an event is built, so listeners never see
        // them.
        if (!kind) {
            reply(engine::MethodReply::notImplemented());
            return;
        }
        FileDropEvent event;
        event.kind = *kind;
        event.position = QPointF(numberOf(call.arguments[QStringLiteral("x")]), numberOf(call.arguments[QStringLiteral("y")]));
        if (const engine::ValueList *paths = call.arguments[QStringLiteral("paths")].asList()) {
            for (const engine::Value &path : *paths) {
                // Entries that are not text are skipped, so the event may carry fewer paths than
                // the call did.
                if (path.asText())
                    event.paths.append(*path.asText());
            }
        }
        m_events.add(event);
        reply(engine::MethodReply::success());
    });
}

ChannelFileDrops::~ChannelFileDrops()
{
    // The handler captures this and must not outlive it.
    m_messenger.setMethodCallHandler(kFileDropsChannel, {});
}

foundation::Stream<FileDropEvent> ChannelFileDrops::events()
{
    return m_events.stream();
}

} // namespace tovrik

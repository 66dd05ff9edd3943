/*
 * Creates a controller the first time a channel is requested, keeps it and its stream under the
 * same name in two maps, and passes later payloads to it until destruction closes the controllers.
 */
#include "prentor/event_emitter.h"

#include "foundation/stream_controller.h"

namespace prentor {

EventEmitter::EventEmitter() = default;

EventEmitter::~EventEmitter()
{
    for (auto &[name, controller] : m_controllers)
        controller->close();
}

foundation::Stream<std::any> EventEmitter::on(const QString &channel)
{
    auto found = m_streams.find(channel);
    if (found != m_streams.end())
        return found->second;
    auto controller = std::make_unique<foundation::StreamController<std::any>>();
    foundation::Stream<std::any> stream = controller->stream();
    // Both maps gain the name together, so a hit in m_streams implies a matching controller.
    m_controllers.emplace(channel, std::move(controller));
    m_streams.emplace(channel, stream);
    return stream;
}

void EventEmitter::emitEvent(const QString &channel, const std::any &payload)
{
    auto found = m_controllers.find(channel);
    if (found != m_controllers.end())
        found->second->add(payload);
}

} // namespace prentor

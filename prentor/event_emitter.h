#pragma once

#include "foundation/stream.h"

#include <QObject>
#include <QString>

#include <any>
#include <map>
#include <memory>

namespace foundation {
template <typename T>
class StreamController;
}

namespace prentor {

// Named broadcast channels. A channel exists from the first time someone asks for its stream;
// emitting on a channel nobody asked for does nothing. Payloads are std::any; a channel without
// payload carries an empty one.
class EventEmitter : public QObject {
public:
    EventEmitter();
    ~EventEmitter() override;

    // The channel's stream (the same one on every request).
    foundation::Stream<std::any> on(const QString &channel);
    // Delivers `payload` to the channel's current listeners.
    void emitEvent(const QString &channel, const std::any &payload = {});

private:
    std::map<QString, std::unique_ptr<foundation::StreamController<std::any>>> m_controllers;
    std::map<QString, foundation::Stream<std::any>> m_streams;
};

} // namespace prentor

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace engine {

// Answers one message with encoded reply bytes (empty bytes: "not implemented"). Only the first
// answer counts; it may be given on any thread.
using BinaryReply = std::function<void(const QByteArray &reply)>;
using BinaryMessageHandler = std::function<void(const QByteArray &message, BinaryReply reply)>;

// One side's end of the named channels: what it sends goes to the handlers of the other side,
// and the handlers it sets answer what the other side sends.
class BinaryMessenger {
public:
    virtual ~BinaryMessenger() = default;
    // `onReply` (optional) gets the one reply, on the main thread, after send returned.
    virtual void send(const QString &channel, const QByteArray &message, BinaryReply onReply = {}) = 0;
    // An empty handler removes the channel's handler. Handlers are set on the main thread.
    virtual void setMessageHandler(const QString &channel, BinaryMessageHandler handler) = 0;
};

} // namespace engine

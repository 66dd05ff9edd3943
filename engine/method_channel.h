#pragma once

#include "engine/api/app_engine.h"
#include "engine/binary_messenger.h"

#include <memory>

namespace engine {

// The answer a plug-in gives to one method call. Copies share it; only the first answer counts.
class MethodResult {
public:
    explicit MethodResult(BinaryReply reply);

    void success(const Value &result = {}) const;
    void error(const QString &code, const QString &message = {}, const Value &details = {}) const;
    void notImplemented() const;
    void reply(const MethodReply &reply) const;

private:
    std::shared_ptr<BinaryReply> m_reply;
};

// A named channel of method calls over one end of the messenger, encoded with the channel codec.
// A call that does not decode is answered with the error "bad-message".
class MethodChannel {
public:
    using Handler = std::function<void(const MethodCall &call, MethodResult result)>;

    MethodChannel(BinaryMessenger &messenger, QString name);

    const QString &name() const { return m_name; }
    void setMethodCallHandler(Handler handler);
    // A reply that does not decode reaches `onReply` as the error "bad-reply".
    void invokeMethod(const QString &method, const Value &arguments = {}, ReplyCallback onReply = {});

private:
    BinaryMessenger &m_messenger;
    QString m_name;
};

} // namespace engine

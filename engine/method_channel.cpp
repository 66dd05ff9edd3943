/*
 * Puts method calls and typed replies on top of a messenger that carries plain bytes. Incoming
 * calls are decoded and passed to the handler with a MethodResult that encodes its answer;
 * outgoing calls wrap the caller's callback in one that decodes the reply. Bytes that do not
 * decode become error replies on both paths.
 */
#include "engine/method_channel.h"

#include "engine/message_codec.h"

namespace engine {

MethodResult::MethodResult(BinaryReply reply) : m_reply(std::make_shared<BinaryReply>(std::move(reply))) {}

void MethodResult::success(const Value &result) const
{
    reply(MethodReply::success(result));
}

void MethodResult::error(const QString &code, const QString &message, const Value &details) const
{
    reply(MethodReply::error(code, message, details));
}

void MethodResult::notImplemented() const
{
    reply(MethodReply::notImplemented());
}

// Does not count answers itself: with Messenger, the function called here ignores all but the
// first.
void MethodResult::reply(const MethodReply &answer) const
{
    (*m_reply)(MessageCodec::encodeReply(answer));
}

MethodChannel::MethodChannel(BinaryMessenger &messenger, QString name) : m_messenger(messenger), m_name(std::move(name))
{
}

void MethodChannel::setMethodCallHandler(Handler handler)
{
    // Passed on as empty, since a wrapper around an empty function would count as a handler and
    // throw when it makes the call.
    if (!handler) {
        m_messenger.setMessageHandler(m_name, {});
        return;
    }
    // Captures the handler but not this, so the registration outlives the channel object until it
    // is cleared or replaced.
    m_messenger.setMessageHandler(m_name, [handler = std::move(handler)](const QByteArray &message, BinaryReply reply) {
        MethodResult result(std::move(reply));
        MethodCall call;
        try {
            call = MessageCodec::decodeCall(message);
        } catch (const CodecError &e) {
            result.error(QStringLiteral("bad-message"), QString::fromUtf8(e.what()));
            return;
        }
        // Outside the try block: what the handler throws goes on to the messenger.
        handler(call, result);
    });
}

void MethodChannel::invokeMethod(const QString &method, const Value &arguments, ReplyCallback onReply)
{
    BinaryReply decodeReply;
    if (onReply) {
        decodeReply = [onReply = std::move(onReply)](const QByteArray &bytes) {
            MethodReply reply;
            try {
                reply = MessageCodec::decodeReply(bytes);
            } catch (const CodecError &e) {
                reply = MethodReply::error(QStringLiteral("bad-reply"), QString::fromUtf8(e.what()));
            }
            onReply(reply);
        };
    }
    m_messenger.send(m_name, MessageCodec::encodeCall({method, arguments}), std::move(decodeReply));
}

} // namespace engine

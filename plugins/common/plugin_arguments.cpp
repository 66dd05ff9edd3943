/*
 * Reads typed entries from a call's arguments and reports a wrong shape through one exception
 * type. The readers rely on handleCalls being further up the stack: it catches the exception and
 * answers the call, so they belong in the handler itself, not in callbacks that run after it has
 * returned.
 */
#include "plugins/common/plugin_arguments.h"

namespace plugins {

namespace {

// Never returns, so the readers may dereference an entry right after their check. For the key
// "bytes" the message reads: argument "bytes" must be bytes.
[[noreturn]] void wrongEntry(const QString &key, const char *expected)
{
    throw ArgumentError(QStringLiteral("argument \"%1\" must be %2").arg(key, QString::fromLatin1(expected)).toStdString());
}

} // namespace

QString requireText(const engine::Value &arguments, const QString &key)
{
    const engine::Value &entry = arguments[key];
    if (!entry.asText())
        wrongEntry(key, "text");
    return *entry.asText();
}

std::optional<QString> optionalText(const engine::Value &arguments, const QString &key)
{
    const engine::Value &entry = arguments[key];
    // Null counts as left out, but an entry of another type still throws.
    if (entry.isNull())
        return std::nullopt;
    if (!entry.asText())
        wrongEntry(key, "text");
    return *entry.asText();
}

QByteArray requireBytes(const engine::Value &arguments, const QString &key)
{
    const engine::Value &entry = arguments[key];
    if (!entry.asBytes())
        wrongEntry(key, "bytes");
    return *entry.asBytes();
}

QStringList textList(const engine::Value &arguments, const QString &key)
{
    const engine::Value &entry = arguments[key];
    if (entry.isNull())
        return {};
    if (!entry.asList())
        wrongEntry(key, "a list of texts");
    QStringList texts;
    for (const engine::Value &item : *entry.asList()) {
        // One item of another type rejects the whole list; no partial list is returned.
        if (!item.asText())
            wrongEntry(key, "a list of texts");
        texts.append(*item.asText());
    }
    return texts;
}

bool flag(const engine::Value &arguments, const QString &key, bool fallback)
{
    const engine::Value &entry = arguments[key];
    if (entry.isNull())
        return fallback;
    if (!entry.asBool())
        wrongEntry(key, "a flag");
    return *entry.asBool();
}

void handleCalls(engine::MethodChannel &channel, engine::MethodChannel::Handler handler)
{
    channel.setMethodCallHandler([handler = std::move(handler)](const engine::MethodCall &call, engine::MethodResult result) {
        try {
            // The handler should read its arguments before it answers: an ArgumentError thrown
            // afterwards would answer the same call again.
            handler(call, result);
        } catch (const ArgumentError &e) {
            result.error(QStringLiteral("bad-arguments"), QString::fromUtf8(e.what()));
        }
    });
}

} // namespace plugins

#pragma once

#include "engine/method_channel.h"

#include <QStringList>

#include <optional>
#include <stdexcept>

namespace plugins {

// Arguments of a call that do not have the shape its method expects.
class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readers of a call's map of arguments; a missing or mistyped required entry throws ArgumentError.
QString requireText(const engine::Value &arguments, const QString &key);
std::optional<QString> optionalText(const engine::Value &arguments, const QString &key);
QByteArray requireBytes(const engine::Value &arguments, const QString &key);
// A list of texts; missing: empty.
QStringList textList(const engine::Value &arguments, const QString &key);
bool flag(const engine::Value &arguments, const QString &key, bool fallback);

// Sets the channel's handler; a handler that throws ArgumentError answers "bad-arguments".
void handleCalls(engine::MethodChannel &channel, engine::MethodChannel::Handler handler);

} // namespace plugins

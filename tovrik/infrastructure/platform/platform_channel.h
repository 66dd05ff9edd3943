#pragma once

#include "engine/api/app_engine.h"

#include <QFuture>

#include <stdexcept>

namespace tovrik {

// A plug-in answered a call with an error.
class PlatformException : public std::runtime_error {
public:
    PlatformException(QString code, QString message, engine::Value details = {});

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const engine::Value &details() const { return m_details; }

private:
    QString m_code;
    QString m_message;
    engine::Value m_details;
};

// No plug-in serves the channel or the method on this platform.
class MissingPluginException : public std::runtime_error {
public:
    MissingPluginException(const QString &channel, const QString &method);
};

// One named channel to a native plug-in, as futures: a call completes with the plug-in's value,
// or fails with PlatformException or MissingPluginException (a file the plug-in could not write:
// foundation::FileWriteError). Futures complete on the main thread.
class PlatformChannel {
public:
    PlatformChannel(engine::AppMessenger &messenger, QString name);

    const QString &name() const { return m_name; }
    engine::AppMessenger &messenger() const { return *m_messenger; }

    QFuture<engine::Value> invoke(const QString &method, const engine::Value &arguments = {}) const;

private:
    engine::AppMessenger *m_messenger;
    QString m_name;
};

} // namespace tovrik

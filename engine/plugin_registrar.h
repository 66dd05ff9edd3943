#pragma once

#include "engine/binary_messenger.h"
#include "engine/engine_c.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace engine {

// The state a plug-in keeps for as long as the engine runs.
class Plugin {
public:
    virtual ~Plugin() = default;
};

// What one plug-in is given when it registers: the plug-ins' end of the channels, the engine's
// view (parent of dialogs, target of dropped files), the data folder and its assets. Plug-ins it
// keeps live until the engine shuts down.
class PluginRegistrar {
public:
    PluginRegistrar(QString pluginName, BinaryMessenger &messenger, QWidget *view, QString dataFolder, QString assetsPath);
    ~PluginRegistrar();

    const QString &pluginName() const { return m_pluginName; }
    BinaryMessenger &messenger() const { return m_messenger; }
    // None when the engine runs without a view.
    QWidget *view() const { return m_view; }
    // The folder "data" beside the program: libraries loaded by absolute path live there.
    const QString &dataFolder() const { return m_dataFolder; }
    const QString &assetsPath() const { return m_assetsPath; }

    void addPlugin(std::unique_ptr<Plugin> plugin);

    OrdovaPluginRegistrarRef ref() { return reinterpret_cast<OrdovaPluginRegistrarRef>(this); }

private:
    QString m_pluginName;
    BinaryMessenger &m_messenger;
    QPointer<QWidget> m_view;
    QString m_dataFolder;
    QString m_assetsPath;
    std::vector<std::unique_ptr<Plugin>> m_plugins;
};

// The registrar behind a C handle.
inline PluginRegistrar *registrarFromRef(OrdovaPluginRegistrarRef ref)
{
    return reinterpret_cast<PluginRegistrar *>(ref);
}

} // namespace engine

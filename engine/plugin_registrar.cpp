#include "engine/plugin_registrar.h"

namespace engine {

PluginRegistrar::PluginRegistrar(QString pluginName, BinaryMessenger &messenger, QWidget *view, QString dataFolder,
                                 QString assetsPath)
    : m_pluginName(std::move(pluginName)), m_messenger(messenger), m_view(view), m_dataFolder(std::move(dataFolder)),
      m_assetsPath(std::move(assetsPath))
{
}

PluginRegistrar::~PluginRegistrar()
{
    // Latest first: a plug-in may rely on one registered before it.
    while (!m_plugins.empty())
        m_plugins.pop_back();
}

void PluginRegistrar::addPlugin(std::unique_ptr<Plugin> plugin)
{
    m_plugins.push_back(std::move(plugin));
}

} // namespace engine

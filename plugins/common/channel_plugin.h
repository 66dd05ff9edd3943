#pragma once

#include "engine/engine_c.h"
#include "engine/plugin_registrar.h"
#include "plugins/common/plugin_arguments.h"

namespace plugins {

// A plug-in serving one method channel: the handler is removed when the plug-in goes.
class ChannelPlugin : public engine::Plugin {
public:
    ~ChannelPlugin() override { m_channel.setMethodCallHandler({}); }

protected:
    ChannelPlugin(engine::PluginRegistrar &registrar, const QString &channelName)
        : m_channel(registrar.messenger(), channelName)
    {
    }

    engine::MethodChannel &channel() { return m_channel; }

private:
    engine::MethodChannel m_channel;
};

// The body of a plug-in library's registration function: makes the plug-in for the registrar and
// hands it over.
template <typename P>
void registerPlugin(OrdovaPluginRegistrarRef ref)
{
    if (engine::PluginRegistrar *registrar = engine::registrarFromRef(ref))
        registrar->addPlugin(std::make_unique<P>(*registrar));
}

} // namespace plugins
